// The Paths menu's action: the stored form of each setting, the replacements
// with their bell, the row as the SysOp sees it, and the warning for a missing
// directory with its pause that a key ends.
#include "screens/paths_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "config/dos_path.h"
#include "config/setting_text.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/setting_menu_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Stands in the unused cells of an open field. Screen cells hold std::uint8_t, so a comparison
// must cast this first: where char is signed, '\xB0' is negative and would never equal 0xB0.
constexpr char kFill = '\xB0';
// Exactly 56 cells with its trailing blanks, the width ShowedWarning reads. Changing the text
// means changing that width too.
const std::string kWarning = "Directory does NOT exist! Don't forget to create it!    ";

// More Backspaces than any Paths field holds.
constexpr std::size_t kClear = 60;
const std::vector<std::string> kEmptied = Retype(kClear, "");
// The text differs from the stored value by one "z" when Esc comes, so a test using this also
// proves that Esc drops what was typed.
const std::vector<std::string> kTypeThenEsc = {"z", "z", key::kBackspace, key::kEsc};

// Searches all recorded frames, not just the current screen, because the help line has replaced
// the warning by the time an edit returns. Both text and colour must match.
bool ShowedWarning(const HeadlessMachine& machine) {
  return std::any_of(machine.frames().begin(), machine.frames().end(), [](const Frame& f) {
    const Screen shown = ScreenOf(f);
    return TextAt(shown, 23, 1, 56) == kWarning && shown.At(23, 1).attribute == MakeAttribute(12, 1);
  });
}

// A drive C: with RA\LOGS, Files and mail on it.
class DriveC {
 public:
  DriveC() {
    for (const char* directory : {"RA/LOGS", "Files", "mail"})
      fs::create_directories(fs::path(dir_.path()) / directory);
    drives.Map('C', dir_.path());
  }
  // Points into the temporary directory below, so a copy of it is of use only while this object
  // lives.
  DriveMap drives;

 private:
  ConfigDir dir_;  // a temporary directory, removed afterwards
};

// The default settings, with C: on a scratch tree.
class PathsMenuTest : public SettingMenuTest {
 protected:
  // Members are built before this body runs, so the scratch tree is already there when its map is
  // handed to the program.
  PathsMenuTest() : SettingMenuTest(Menu::kPaths) {
    program.drive_map = drive_c.drives;
    Open();
  }

  // The edited row from column 24 to 80 looks as the menu draws it with the
  // settings as they are now: the value cut at the box's border, the border
  // and its shadow intact.
  void ExpectRowAsTheMenuDrawsIt(int item) {
    // Draws the menu afresh on a second machine from a copy of the settings and compares cell by
    // cell. The expected picture thus follows the menu's own drawing, and leftovers of the editor
    // show up as differences.
    HeadlessMachine reference;
    Program drawn_by{reference.machine()};
    drawn_by.config = program.config;
    drawn_by.menu_bar.Open(drawn_by, Menu::kPaths);
    // Item 1 is on row 4 and item 7 on row 10.
    const int row = item + 3;
    for (int column = 24; column <= kColumns; ++column) {
      const Cell shown = machine.screen().At(row, column);
      const Cell drawn = reference.screen().At(row, column);
      EXPECT_EQ(shown.character, drawn.character) << "row " << row << " column " << column;
      // Where the menu draws a blank only the character counts; an attribute left there by the
      // editor may differ.
      if (drawn.character != ' ') {
        EXPECT_EQ(shown.attribute, drawn.attribute) << "row " << row << " column " << column;
      }
    }
  }

  DriveC drive_c;
};

struct NormaliseCase {
  const char* name;
  int item;
  std::string stored;
  // Typed into the field once it is open; the key that opens it is not among them.
  std::vector<std::string> keys;
  std::string expected;  // the setting afterwards
  int bells = 0;         // a replaced value and a directory warning ring once each
  bool warns = false;
  friend std::ostream& operator<<(std::ostream& out, const NormaliseCase& c) { return out << c.name; }
};

class NormaliseTest : public PathsMenuTest, public ::testing::WithParamInterface<NormaliseCase> {};

// Checks each case four ways: the stored value, the bells, whether the warning appeared at some
// time, and the screen left behind.
TEST_P(NormaliseTest, StoresTheDoorsFormAndShowsIt) {
  const NormaliseCase& c = GetParam();
  SetEntry(c.item, c.stored);
  Highlight(c.item);
  Edit(c.item, c.keys);

  EXPECT_EQ(Entry(c.item), c.expected);
  EXPECT_EQ(machine.bells(), c.bells);
  EXPECT_EQ(ShowedWarning(machine), c.warns);
  const int row = c.item + 3;
  // The box shows 50 characters in upper case, in columns 25 to 74, whatever the stored case.
  // "c:\bbs\DOOR.SYS" stays in mixed case in the settings but reads C:\BBS\DOOR.SYS here, and a
  // stored value of 55 characters loses its last five on the screen only.
  const std::string shown = ToUpper(c.expected).substr(0, 50);
  EXPECT_EQ(TextAt(machine.screen(), row, 24, 51), " " + shown + std::string(50 - shown.size(), ' '));
  if (!shown.empty()) {
    EXPECT_EQ(machine.screen().At(row, 25).attribute, MakeAttribute(15, 0));
  }
  ExpectRowAsTheMenuDrawsIt(c.item);
  EXPECT_EQ(TextAt(machine.screen(), 23, 1, 54), HelpLine(Menu::kPaths, c.item));
}

// Sized to meet the field limits: "C:\" plus these makes 46 characters, "C:" plus these 45.
// Exitinfo stops at 45, so its appended backslash brings it to 46; F3 takes 46, so of "yyyy" three
// characters remain.
const std::string k43(43, 'x');

// Esc and an emptied field both keep the old value but differ afterwards. Esc treats it like an
// accepted one, upper case included: "c:\bbs" becomes C:\BBS\DOOR.SYS. An emptied field leaves the
// case alone, giving "c:\bbs\DOOR.SYS"; Door.Sys and Exitinfo still gain their endings, the log
// path is still replaced, and NetMails does not even gain its backslash.
INSTANTIATE_TEST_SUITE_P(
    Items, NormaliseTest,
    ::testing::Values(
        NormaliseCase{"DoorSysFileNameAppended", 1, "", Retype(kClear, "C:\\RA\\NODE*N"),
                      "C:\\RA\\NODE*N\\DOOR.SYS"},
        NormaliseCase{"DoorSysAfterBackslash", 1, "", Retype(kClear, "c:\\ra\\node*n\\"),
                      "C:\\RA\\NODE*N\\DOOR.SYS"},
        NormaliseCase{"DoorSysGiven", 1, "", Retype(kClear, "D:\\BBS\\DOOR.SYS"), "D:\\BBS\\DOOR.SYS"},
        NormaliseCase{"DoorSysLowerCase", 1, "", Retype(kClear, "D:\\BBS\\door.sys"), "D:\\BBS\\DOOR.SYS"},
        NormaliseCase{"DoorSysEmptyStaysEmptyButNamed", 1, "", kEmptied, "\\DOOR.SYS"},
        NormaliseCase{"DoorSysLongerThanTheBoxIsKeptWhole", 1, "", Retype(kClear, "c:\\" + k43),
                      "C:\\" + ToUpper(k43) + "\\DOOR.SYS"},
        NormaliseCase{"DoorSysEscKeepsAndNormalises", 1, "c:\\bbs", kTypeThenEsc, "C:\\BBS\\DOOR.SYS"},
        NormaliseCase{"DoorSysEmptiedKeepsAndNormalises", 1, "c:\\bbs", kEmptied, "c:\\bbs\\DOOR.SYS"},
        NormaliseCase{"ExitinfoFileNameCut", 2, "", Retype(kClear, "C:\\RA\\NODE1\\EXITINFO.BBS"),
                      "C:\\RA\\NODE1\\"},
        NormaliseCase{"ExitinfoFileNameAndBackslashCut", 2, "",
                      Retype(kClear, "C:\\RA\\NODE1\\exitinfo.bbs\\"), "C:\\RA\\NODE1\\"},
        NormaliseCase{"ExitinfoBackslashAppended", 2, "", Retype(kClear, "C:\\RA\\NODE*N"),
                      "C:\\RA\\NODE*N\\"},
        NormaliseCase{"ExitinfoWithoutDriveReplaced", 2, "", Retype(kClear, "NODE1"), "C:\\RA\\NODE*N\\", 1},
        NormaliseCase{"ExitinfoDriveAloneIsItsRoot", 2, "", Retype(kClear, "C:"), "C:\\"},
        NormaliseCase{"ExitinfoTakes45Characters", 2, "", Retype(kClear, "C:" + k43 + "yyy"),
                      "C:" + ToUpper(k43) + "\\"},
        NormaliseCase{"ExitinfoEscKeepsAndReplaces", 2, "node2", kTypeThenEsc, "C:\\RA\\NODE*N\\", 1},
        NormaliseCase{"ExitinfoEmptiedKeepsAndNormalises", 2, "c:\\ra", kEmptied, "c:\\ra\\"},
        NormaliseCase{"F2UpperCase", 3, "", Retype(kClear, "ramgr.exe -n*n"), "RAMGR.EXE -N*N"},
        NormaliseCase{"F3Takes46Characters", 4, "", Retype(kClear, k43 + "yyyy"), ToUpper(k43) + "YYY"},
        NormaliseCase{"F3EscUpperCases", 4, "racfg", kTypeThenEsc, "RACFG"},
        NormaliseCase{"F3EmptiedKeeps", 4, "racfg", kEmptied, "racfg"},
        NormaliseCase{"LogPathLosesBackslash", 5, "", Retype(kClear, "C:\\RA\\LOGS\\"), "C:\\RA\\LOGS"},
        NormaliseCase{"LogPathNamingAFileReplaced", 5, "", Retype(kClear, "C:\\RA\\CHAT.LOG"), "C:\\RA\\LOGS",
                      1},
        NormaliseCase{"LogPathMissingWarns", 5, "", Retype(kClear, "C:\\RA\\OLDLOGS\\"), "C:\\RA\\OLDLOGS", 1,
                      true},
        NormaliseCase{"LogPathRootKeepsItsDrive", 5, "", Retype(kClear, "C:\\"), "C:"},
        NormaliseCase{"LogPathEscChecksAgain", 5, "c:\\ra\\gone\\", kTypeThenEsc, "C:\\RA\\GONE", 1, true},
        NormaliseCase{"LogPathEmptiedStillReplaces", 5, "C:\\RA\\CHAT.LOG", kEmptied, "C:\\RA\\LOGS", 1},
        NormaliseCase{"ReceiveDirRootExists", 6, "", Retype(kClear, "C:\\"), "C:\\"},
        NormaliseCase{"ReceiveDirOtherCaseExists", 6, "", Retype(kClear, "c:\\files\\"), "C:\\FILES\\"},
        NormaliseCase{"ReceiveDirShortWithBackslashExists", 6, "", Retype(kClear, "ra\\"), "RA\\"},
        NormaliseCase{"ReceiveDirMissingWarns", 6, "", Retype(kClear, "C:\\UPLOADS"), "C:\\UPLOADS", 1, true},
        NormaliseCase{"ReceiveDirEscChecksAgain", 6, "c:\\uploads", kTypeThenEsc, "C:\\UPLOADS", 1, true},
        NormaliseCase{"NetMailsBackslashAppended", 7, "", Retype(kClear, "c:\\mail"), "C:\\MAIL\\"},
        NormaliseCase{"NetMailsShortGainsABackslashAndExists", 7, "", Retype(kClear, "ra"), "RA\\"},
        NormaliseCase{"NetMailsMissingWarns", 7, "", Retype(kClear, "C:\\MCMAIL\\NETMAIL\\"),
                      "C:\\MCMAIL\\NETMAIL\\", 1, true},
        NormaliseCase{"NetMailsEscAppendsAndChecks", 7, "c:\\nomail", kTypeThenEsc, "C:\\NOMAIL\\", 1, true},
        NormaliseCase{"NetMailsEmptiedKeepsAsIs", 7, "c:\\mail", kEmptied, "c:\\mail"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathsMenuTest, EveryItemEditsInA46CellBracketField) {
  for (int item = 1; item <= 7; ++item) {
    // Each turn starts from the defaults, so that what an earlier item stored cannot affect this
    // one.
    program.config = DefaultSettings();
    Open(item);
    const std::string value = Entry(item);
    // Frames pile up over the whole loop; searching from here on keeps an earlier item's editor
    // from being found.
    const std::size_t frames_before = machine.frames().size();
    Edit(item, {key::kEnter});

    const int row = item + 3;
    const auto& frames = machine.frames();
    // The cursor is visible only while the field is open, so the first such frame shows the value
    // before a key has changed it.
    const auto editing = std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(frames_before),
                                      frames.end(), [](const Frame& f) { return f.cursor_visible; });
    ASSERT_NE(editing, frames.end()) << "item " << item;
    const Screen page = ScreenOf(*editing);
    EXPECT_EQ(page.At(row, 24).character, '[') << "item " << item;
    EXPECT_EQ(page.At(row, 24).attribute, MakeAttribute(8, 0)) << "item " << item;
    // Brackets in columns 24 and 71 leave columns 25 to 70, which is 46 cells. Exitinfo has the
    // same width although it takes only 45 characters.
    EXPECT_EQ(page.At(row, 71).character, ']') << "item " << item;
    EXPECT_EQ(page.At(row, 71).attribute, MakeAttribute(8, 0)) << "item " << item;
    // The first cell after the value, where the cursor waits. This needs defaults shorter than 46
    // characters; a longer one would put it on the bracket or beyond.
    const int free_cell = 25 + static_cast<int>(value.size());
    EXPECT_EQ(page.At(row, free_cell).character, static_cast<std::uint8_t>(kFill)) << "item " << item;
    EXPECT_EQ(page.At(row, 25).attribute, MakeAttribute(12, 0)) << "item " << item;
    EXPECT_EQ(editing->cursor_row, row);
    EXPECT_EQ(editing->cursor_column, free_cell);
  }
}

TEST_F(PathsMenuTest, EditingAValueLongerThanTheBoxPutsTheBorderBack) {
  // Door.Sys takes 46 characters and then gains its file name: 55 in all.
  SetEntry(1, "C:\\" + std::string(43, 'X') + "\\DOOR.SYS");
  Open(1);
  Edit(1, {key::kEnter});
  // While it was edited the text ran over the border at column 75.
  const auto over = std::find_if(machine.frames().begin(), machine.frames().end(), [](const Frame& f) {
    // The 55 characters start in column 25, so the final S of DOOR.SYS lands in column 79, four
    // past the border.
    return f.cursor_visible && ScreenOf(f).At(4, 79).character == 'S';
  });
  EXPECT_NE(over, machine.frames().end());
  // The file name is already there and is not appended a second time.
  EXPECT_EQ(Entry(1).size(), 55u);
  ExpectRowAsTheMenuDrawsIt(1);
}

TEST_F(PathsMenuTest, ShownValueDrawsControlCodesAsGlyphs) {
  Highlight(3);
  Edit(3, Retype(kClear,
                 "run\x07"
                 "x"));
  // Code 7 is kept as an ordinary character in the setting; drawing it must not ring the bell,
  // which the next check proves.
  EXPECT_EQ(Entry(3), "RUN\x07X");
  EXPECT_EQ(machine.bells(), 0);
  EXPECT_EQ(TextAt(machine.screen(), 6, 25, 6), "RUN\x07X ");
}

TEST_F(PathsMenuTest, NetMailsIsRedrawnBeforeItsWarningTheOtherDirectoriesAfter) {
  struct Case {
    int item;
    bool redrawn_first;
  };
  // The frame that first shows the warning tells the order: a bracket in column 24 and colour 12
  // mean the field is still open, a blank and colour 15 mean the row has been redrawn.
  for (const Case& c : {Case{5, false}, Case{6, false}, Case{7, true}}) {
    program.config = DefaultSettings();
    Open();
    SetEntry(c.item, "C:\\GONE\\");
    Highlight(c.item);
    const std::size_t frames_before = machine.frames().size();
    Edit(c.item, {key::kEnter});

    const auto& frames = machine.frames();
    // Looks for the warning's colour in column 1 of the message line, from this item's frames on.
    const auto warning =
        std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(frames_before), frames.end(),
                     [](const Frame& f) { return ScreenOf(f).At(23, 1).attribute == MakeAttribute(12, 1); });
    ASSERT_NE(warning, frames.end()) << "item " << c.item;
    const Screen shown = ScreenOf(*warning);
    const int row = c.item + 3;
    EXPECT_EQ(shown.At(row, 24).character, c.redrawn_first ? ' ' : '[') << "item " << c.item;
    EXPECT_EQ(shown.At(row, 25).attribute, MakeAttribute(c.redrawn_first ? 15 : 12, 0)) << "item " << c.item;
  }
}

// The netmail directory warns last, after its value stands on its row.
TEST_F(PathsMenuTest, WarningStandsTwoSecondsThenTheHelpLineReturns) {
  SetEntry(7, "C:\\NOWHERE\\");
  Highlight(7);
  Edit(7, {key::kEnter});

  ASSERT_FALSE(machine.frames().empty());
  // The help line returns after the pause with no further wait, so it has no frame of its own: the
  // warning is the last frame, while the current screen already shows the help line.
  const Frame& warning = machine.frames().back();
  EXPECT_TRUE(ShowedWarning(machine));
  EXPECT_EQ(ScreenOf(warning).At(23, 56).attribute, MakeAttribute(12, 1));
  EXPECT_EQ(machine.bells(), 1);
  EXPECT_DOUBLE_EQ(machine.now(), warning.time + 2.0);
  // The help line is 54 cells wide; the extra blank checks that the longer message has been
  // cleared behind it.
  EXPECT_EQ(TextAt(machine.screen(), 23, 1, 55), HelpLine(Menu::kPaths, 7) + " ");
  EXPECT_EQ(machine.screen().At(23, 1).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(program.console.attribute(), MakeAttribute(11, 0));
}

TEST_F(PathsMenuTest, ExistingDirectoryIsNotWarnedAbout) {
  for (const int item : {5, 6, 7}) {
    // A machine of its own for each item, so bells, frames and the clock count for that item
    // alone.
    HeadlessMachine fresh;
    Program run(fresh.machine());
    run.config = program.config;
    run.drive_map = program.drive_map;
    run.config.Set(FieldIndexOf(Menu::kPaths, item), item == 5 ? "c:\\ra\\logs" : "c:\\mail\\");
    run.menu_bar.Open(run, Menu::kPaths);
    // One Enter is enough: the item's action is run directly, so this key accepts the field
    // instead of opening it.
    fresh.Type(key::kEnter);
    run.menu_bar.Run(run, Menu::kPaths, item);
    EXPECT_FALSE(ShowedWarning(fresh)) << item;
    EXPECT_EQ(fresh.bells(), 0) << item;
    // Only the editor's opening tones took time.
    EXPECT_LT(fresh.now(), 1.0) << item;
    // The highlight was never moved to the item that ran, so the help line is still that of item
    // 1.
    EXPECT_EQ(TextAt(fresh.screen(), 23, 1, 54), HelpLine(Menu::kPaths, 1)) << item;
  }
}

// A whole journey: Receive-Dir (Paths item 6) names a directory that is not
// there; Enter twice opens and accepts the field, and the warning follows.
class WarningJourneyTest : public ::testing::Test {
 protected:
  WarningJourneyTest() {
    std::vector<std::string> lines = DefaultLines();
    // Index 85 is setting 86, since the lines count from 0 and the settings from 1.
    lines[85] = "C:\\UPLOADS";
    dir.WriteConfig(JoinLines(lines));
  }

  // The program is built on the machine, so the machine must be declared first. The pair is kept
  // on the heap, so returning it moves neither.
  struct Journey {
    HeadlessMachine machine;
    Program program;
    explicit Journey(const std::string& executable) : machine(executable), program(machine.machine()) {}
  };

  // Runs the journey, with a key at the given time when there is one.
  std::unique_ptr<Journey> Run(std::optional<double> key_time) {
    auto journey = std::make_unique<Journey>(dir.executable());
    journey->program.drive_map = drive_c.drives;
    HeadlessMachine& machine = journey->machine;
    // Right goes from the General menu to Paths, and five Downs from item 1 to item 6.
    machine.Type(key::kRight);
    for (int i = 0; i < 5; ++i) machine.Type(key::kDown);
    machine.Type(key::kEnter).Type(key::kEnter);
    if (key_time) machine.TypeAt(*key_time, key::kDown);
    // No key here leaves the program, so the run stops with the program still waiting in the menu.
    EXPECT_FALSE(RunHeadless(journey->program).end);
    return journey;
  }

  static std::optional<double> WarningTime(const HeadlessMachine& machine) {
    for (const Frame& f : machine.frames()) {
      if (ScreenOf(f).At(23, 1).attribute == MakeAttribute(12, 1)) return f.time;
    }
    return std::nullopt;
  }

  ConfigDir dir;
  DriveC drive_c;
};

TEST_F(WarningJourneyTest, AKeyEndsThePauseAndThenMovesTheHighlight) {
  // The first run only finds out when the warning appears; the second repeats it with a key half a
  // second after that moment.
  const auto unhurried = Run(std::nullopt);
  const std::optional<double> shown = WarningTime(unhurried->machine);
  ASSERT_TRUE(shown);
  EXPECT_DOUBLE_EQ(unhurried->machine.now(), *shown + 2.0);
  EXPECT_EQ(unhurried->program.menu_bar.item(), 6);
  EXPECT_EQ(unhurried->program.config[86], "C:\\UPLOADS");

  const auto hurried = Run(*shown + 0.5);
  HeadlessMachine& machine = hurried->machine;
  EXPECT_EQ(WarningTime(machine), shown);
  EXPECT_DOUBLE_EQ(machine.now(), *shown + 0.5);
  // The key that cut the pause short is not swallowed: it still moves the highlight from item 6 to
  // item 7.
  EXPECT_EQ(hurried->program.menu_bar.item(), 7);
  EXPECT_EQ(machine.screen().At(10, 7).attribute, MakeAttribute(15, 1));  // "  NetMails     : "
  EXPECT_EQ(machine.screen().At(9, 7).attribute, MakeAttribute(11, 0));
  EXPECT_EQ(TextAt(machine.screen(), 23, 1, 54), HelpLine(Menu::kPaths, 7));
  EXPECT_EQ(machine.screen().At(23, 1).attribute, MakeAttribute(15, 1));
}

}  // namespace
}  // namespace tw::test
