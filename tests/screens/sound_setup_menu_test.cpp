// The Sound-Setup menu's action: the SoundBlaster switch with its title sets,
// the card's numbers and their rules, and the song titles, as the SysOp sees them.
#include "screens/sound_setup_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/setting_menu_fixture.h"
#include "ui/effects.h"

namespace tw::test {
namespace {

constexpr char kFill = '\xB0';
constexpr char kBorder = '\xB3';
// Values have the eighteen columns 59 to 76 to themselves, which is where the widths 18, 19 and 20
// in the checks below come from.
constexpr int kBorderColumn = 77;

// Ties the shared menu fixture to Sound-Setup. The usual order in a test is to put the stored
// value into the table, Open the menu at an item, and then run the action through Act with
// scripted keys or through Edit.
class SoundSetupTest : public SettingMenuTest {
 protected:
  SoundSetupTest() : SettingMenuTest(Menu::kSoundSetup) {}

  // The value on its row after the action: bright white from column 59 (cut at
  // column 76), blanks from column 58 up to the border, the border untouched.
  void ExpectValueShown(int row, const std::string& value) {
    // The cut comes before the padding, so the expected string has 20 characters for a longer
    // value too. For "220" it is a blank, the three digits, fifteen blanks and the border.
    const std::string shown = value.substr(0, 18);
    const Screen& screen = machine.screen();
    EXPECT_EQ(TextAt(screen, row, 58, 20), " " + Padded(shown, 18) + kBorder) << "row " << row;
    for (int column = 59; column < 59 + static_cast<int>(shown.size()); ++column) {
      EXPECT_EQ(screen.At(row, column).attribute, MakeAttribute(15, 0)) << "column " << column;
    }
    // A value drawn one cell too far would also recolour the border, so its attribute is checked
    // as well as its character.
    EXPECT_EQ(screen.At(row, kBorderColumn).attribute, MakeAttribute(1, 0));
  }
};

// Port, IRQ and DMA: what is typed, what is stored, and the bells.
struct NumberCase {
  const char* name;
  int item;
  std::string stored;
  std::vector<std::string> keys;
  std::string entry;
  int bells;
  // GoogleTest prints a parameter through this operator, so a failing case is reported by its name
  // and not as a dump of bytes.
  friend std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.name; }
};

// SoundSetupTest already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one.
class SoundSetupNumberTest : public SoundSetupTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SoundSetupNumberTest, StoresWhatStandsAndReplacesTheRestWithABell) {
  const NumberCase& c = GetParam();
  const int entry = 80 + c.item;  // items 2-4 are entries 82-84
  program.config.Set(entry, c.stored);
  Open(c.item);
  ASSERT_TRUE(Act(c.keys));
  EXPECT_EQ(program.config[entry], c.entry);
  EXPECT_EQ(machine.bells(), c.bells);
  ExpectValueShown(c.item + 3, c.entry);
}

// The rule is applied to what is left when the field closes, also after Esc or an unchanged Enter:
// a stored 999 with "1" typed and then Esc ends as 220 with one bell. Emptying the field brings
// back the stored value, which is then checked too, so 330 stands while abc gives 220. The
// replacements are 220 for the port, 7 for the IRQ and 1 for the DMA. The names become parts of
// test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoundSetupNumberTest,
    ::testing::Values(
        NumberCase{"Port220Stands", 2, "330", Retype(3, "220"), "220", 0},
        NumberCase{"Port500Stands", 2, "220", Retype(3, "500"), "500", 0},
        NumberCase{"Port501BecomesTheUsual", 2, "220", Retype(3, "501"), "220", 1},
        NumberCase{"Port0BecomesTheUsual", 2, "220", Retype(3, "0"), "220", 1},
        NumberCase{"PortAbcBecomesTheUsual", 2, "220", Retype(3, "abc"), "220", 1},
        NumberCase{"Port2A0StandsAsTyped", 2, "220", Retype(3, "2A0"), "2A0", 0},
        NumberCase{"PortTakesThreeCharacters", 2, "220", Retype(3, "3301"), "330", 0},
        NumberCase{"PortEscChecksTheStoredValue", 2, "999", {"1", key::kEsc}, "220", 1},
        NumberCase{"PortEmptiedKeepsTheValue", 2, "330", Retype(3, ""), "330", 0},
        NumberCase{"PortEmptiedChecksTheValue", 2, "abc", Retype(3, ""), "220", 1},
        NumberCase{"LongHandEditedPortLeavesNothingBehind", 2, "30000000000000000000", {key::kEsc}, "220", 1},
        NumberCase{"LongHandEditedPortThatStandsIsCutAtTheBorder",
                   2,
                   "220 is the usual one here",
                   {key::kEsc},
                   "220 is the usual one here",
                   0},
        NumberCase{"Irq7Stands", 3, "5", Retype(1, "7"), "7", 0},
        NumberCase{"Irq20Stands", 3, "7", Retype(1, "20"), "20", 0},
        NumberCase{"Irq21BecomesTheUsual", 3, "7", Retype(1, "21"), "7", 1},
        NumberCase{"Irq0BecomesTheUsual", 3, "5", Retype(1, "0"), "7", 1},
        NumberCase{"IrqEnterAtOnceChecksTheStoredValue", 3, "99", {key::kEnter}, "7", 1},
        NumberCase{"Dma3Stands", 4, "1", Retype(1, "3"), "3", 0},
        NumberCase{"Dma9StandsWithoutUpperBound", 4, "1", Retype(1, "9"), "9", 0},
        NumberCase{"Dma0BecomesTheUsual", 4, "3", Retype(1, "0"), "1", 1},
        NumberCase{"DmaLetterBecomesTheUsual", 4, "3", Retype(1, "x"), "1", 1},
        NumberCase{"DmaTakesOneCharacter", 4, "1", Retype(1, "35"), "3", 0},
        NumberCase{"DmaEscChecksTheStoredValue", 4, "0", {key::kEsc}, "1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bracket field the SysOp types into: its width, the stored text in light
// red, the free cells as dark grey fillers.
TEST_F(SoundSetupTest, EachItemOpensAFieldOfItsWidth) {
  struct Case {
    int item;
    int entry;
    std::string stored;
    int cells;
  };
  for (const Case& c : {Case{2, 82, "22", 3}, Case{3, 83, "7", 2}, Case{4, 84, "1", 1},
                        Case{5, 56, "Suicide", 17}, Case{13, 72, "Popcorn", 17}}) {
    program.config.Set(c.entry, c.stored);
    Open(c.item);
    // Frames of the earlier rounds stay in the list, and their open fields had a visible cursor
    // too. Remembering the count keeps the search below from finding one of those.
    const std::size_t frames_before = machine.frames().size();
    ASSERT_TRUE(Act({key::kEsc})) << c.item;
    const auto& frames = machine.frames();
    // Once the action is over, the row shows a plain value again, so the open field has to be
    // looked up in a recorded frame. The first new frame with a visible cursor is taken.
    const auto editing = std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(frames_before),
                                      frames.end(), [](const Frame& f) { return f.cursor_visible; });
    ASSERT_NE(editing, frames.end()) << c.item;
    Screen shown;
    shown.page() = editing->page;
    const int row = c.item + 3;
    // The subtraction is unsigned, so a stored text in this list must not be longer than its
    // field. "22" in 3 cells gives one filler, "Suicide" in 17 gives ten.
    const std::string fillers(static_cast<std::size_t>(c.cells) - c.stored.size(), kFill);
    EXPECT_EQ(TextAt(shown, row, 58, c.cells + 2), "[" + c.stored + fillers + "]") << c.item;
    const int text_end = 59 + static_cast<int>(c.stored.size());
    // Runs from the opening bracket at 58 to the closing one. For "22" text_end is 61, so columns
    // 59 and 60 are expected in 12, while 58, 61 and 62 are expected in 8.
    for (int column = 58; column <= 59 + c.cells; ++column) {
      const bool text = column >= 59 && column < text_end;
      EXPECT_EQ(shown.At(row, column).attribute, MakeAttribute(text ? 12 : 8, 0))
          << c.item << " column " << column;
    }
  }
}

TEST_F(SoundSetupTest, SoundBlasterSwitchesWithAChirpAndRedrawsOnlyItsValue) {
  struct Case {
    std::string stored;
    std::string now;
  };
  // The expected sound is recorded from PlayChirp itself, so a change to the chirp needs no change
  // here.
  HeadlessMachine reference;
  PlayChirp(reference);
  // YES, yes and Yes count as on and turn to NO. The other words, even an empty one or "maybe",
  // count as off and turn to YES.
  for (const Case& c : {Case{"NO", "YES"}, Case{"YES", "NO"}, Case{"yes", "NO"}, Case{"Yes", "NO"},
                        Case{"no", "YES"}, Case{"", "YES"}, Case{"maybe", "YES"}}) {
    // A new machine for each case keeps the sounds and the screen of earlier cases out of the
    // comparison.
    HeadlessMachine fresh;
    Program run(fresh.machine());
    run.config = program.config;
    run.config.Set(81, c.stored);
    // A title of the SysOp's own would be lost if the switch swapped the sets in this run, which
    // did not make the file.
    run.config.Set(60, "My own tune");
    const ConfigTable before = run.config;
    run.menu_bar.Open(run, Menu::kSoundSetup);
    const Page page_before = fresh.screen().page();

    // No field opens: with no keys scripted the switch still completes.
    ASSERT_NO_THROW(run.menu_bar.Run(run)) << c.stored;
    EXPECT_EQ(run.config[81], c.now) << c.stored;
    // With entry 81 put back to its old value, the copy equals the old table only if the switch
    // changed nothing else.
    ConfigTable others = run.config;
    others.Set(81, before[81]);
    EXPECT_EQ(others, before) << "a loaded file keeps its titles: " << c.stored;

    // The loop below indexes both lists by the reference's length, so unequal lengths must end the
    // test first.
    ASSERT_EQ(fresh.sounds().size(), reference.sounds().size()) << c.stored;
    for (std::size_t i = 0; i < reference.sounds().size(); ++i) {
      EXPECT_EQ(fresh.sounds()[i].hertz, reference.sounds()[i].hertz);
      EXPECT_EQ(fresh.sounds()[i].ticks, reference.sounds()[i].ticks);
    }
    const Screen& screen = fresh.screen();
    EXPECT_EQ(TextAt(screen, 4, 59, 19), Padded(c.now, 18) + kBorder) << c.stored;
    EXPECT_EQ(screen.At(4, 59).attribute, MakeAttribute(15, 0));
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        if (row == 4 && column >= 59 && column <= 76) continue;
        // A cell takes two bytes in the page, the character and then its attribute, and both must
        // be as before.
        const std::size_t at = CellOffset(row, column);
        const Page& page = screen.page();
        EXPECT_TRUE(page_before[at] == page[at] && page_before[at + 1] == page[at + 1])
            << c.stored << ": row " << row << " column " << column;
      }
    }
  }
}

// Right after a new file was made, the titles follow the kind of sound.
TEST_F(SoundSetupTest, ANewFileGetsTheTitleSetOfTheChosenSound) {
  program.new_config_created = true;
  program.config.Set(81, "NO");
  program.config.Set(60, "My own tune");  // edited before the switch: overwritten all the same
  const ConfigTable before = program.config;

  struct Step {
    const char* now;
    const std::array<std::string_view, kPageSongs>& titles;
  };
  // The order matters: the table starts at NO, and each step flips what the one before left
  // behind. The third step shows that the SoundBlaster set also comes back after the speaker set
  // was written over it.
  for (const Step& step :
       {Step{"YES", BlasterTitleSet}, Step{"NO", SpeakerTitleSet}, Step{"YES", BlasterTitleSet}}) {
    Open(1);
    // The highlight moved away first, so the redraw must put it back.
    Highlight(7);
    Edit(1);
    EXPECT_EQ(program.config[81], step.now);
    const Screen& screen = machine.screen();
    for (int song = 1; song <= kPageSongs; ++song) {
      const std::string title(step.titles[static_cast<std::size_t>(song - 1)]);
      EXPECT_EQ(program.config[SongTitleIndex(song)], title) << step.now << " song " << song;
      EXPECT_EQ(program.config[SongFileIndex(song)], before[SongFileIndex(song)]);
      // The box is redrawn with the new titles.
      EXPECT_EQ(TextAt(screen, song + 7, 58, 20), " " + Padded(title, 18) + kBorder)
          << step.now << " song " << song;
    }
    // Padding to three cells catches an S left over when YES turns to NO.
    EXPECT_EQ(TextAt(screen, 4, 59, 3), Padded(step.now, 3));
    EXPECT_EQ(screen.At(4, 33).attribute, MakeAttribute(15, 1));
    EXPECT_EQ(TextAt(screen, 23, 1, kHelpLineWidth), HelpLine(Menu::kSoundSetup, 1));
    EXPECT_EQ(program.menu_bar.item(), 1);
    EXPECT_EQ(program.menu_bar.drawn_item(), 1);
  }
}

// The default titles and the speaker set have to agree, or switching a new file to YES and back to
// NO would not restore the titles it started with. Seventeen is the width of the title field, so a
// longer SoundBlaster title could not be typed in again.
TEST(SoundSetupTitleSets, SpeakerSetIsTheNewFileDefaultAndEveryTitleFitsItsField) {
  for (int song = 1; song <= kPageSongs; ++song) {
    const auto i = static_cast<std::size_t>(song - 1);
    EXPECT_EQ(SpeakerTitleSet[i], DefaultValue(SongTitleIndex(song))) << song;
    EXPECT_LE(BlasterTitleSet[i].size(), 17u) << song;
  }
}

// Song titles: what is typed, what is stored, what the row shows.
struct TitleCase {
  const char* name;
  std::string stored;
  std::vector<std::string> keys;
  std::string entry;
  std::string shown;  // from column 59, at most up to column 76
  friend std::ostream& operator<<(std::ostream& out, const TitleCase& c) { return out << c.name; }
};

class SoundSetupTitleTest : public SoundSetupTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SoundSetupTitleTest, StoresTheTitleAsTypedAndKeepsTheBoxWhole) {
  const TitleCase& c = GetParam();
  constexpr int kItem = 9, kRow = 12;
  const int entry = SongTitleIndex(kItem - 4);
  program.config.Set(entry, c.stored);
  Open(kItem);
  // Remembers the border and the cells right of it. A 31-character title drawn from column 59
  // would need columns up to 89, so these are the cells a missing cut would spoil.
  std::vector<Cell> past_border;
  for (int column = kBorderColumn; column <= kColumns; ++column) {
    past_border.push_back(machine.screen().At(kRow, column));
  }

  ASSERT_TRUE(Act(c.keys));
  EXPECT_EQ(program.config[entry], c.entry);
  EXPECT_EQ(machine.bells(), 0);
  ExpectValueShown(kRow, c.shown);
  for (int column = kBorderColumn; column <= kColumns; ++column) {
    const auto i = static_cast<std::size_t>(column - kBorderColumn);
    EXPECT_EQ(machine.screen().At(kRow, column), past_border[i]) << "column " << column;
  }
}

const std::string kSeventeen = "A Tune of 17 Char";
const std::string kHandEdited = "A title from a hand-edited file";  // 31 characters

// Retype's first number says how many characters are deleted: 6 clears "Hunter", and 21 of 31
// leaves ten. Esc gives up the edit, so "Hunter" comes back although the field had lost a letter.
// A long title left alone shows 18 characters, one more than the field lets the SysOp type.
INSTANTIATE_TEST_SUITE_P(
    Titles, SoundSetupTitleTest,
    ::testing::Values(TitleCase{"SeventeenFillTheFieldAndAnEighteenthIsNotTaken", "Hunter",
                                Retype(6, kSeventeen + "!"), kSeventeen, kSeventeen},
                      TitleCase{"EmptiedKeepsTheTitle", "Hunter", Retype(6, ""), "Hunter", "Hunter"},
                      TitleCase{"EscKeepsTheTitle",
                                "Hunter",
                                {"s", key::kBackspace, key::kBackspace, key::kEsc},
                                "Hunter",
                                "Hunter"},
                      TitleCase{"BlanksAndLetterCaseAsTyped", "Hunter", Retype(6, " the END "), " the END ",
                                " the END "},
                      TitleCase{"LongStoredTitleStaysWholeAndShowsUpToTheBorder",
                                kHandEdited,
                                {key::kEsc},
                                kHandEdited,
                                kHandEdited.substr(0, 18)},
                      TitleCase{"LongStoredTitleShortenedLeavesNothingBehind", kHandEdited, Retype(21, ""),
                                kHandEdited.substr(0, 10), kHandEdited.substr(0, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSetupTest, EachTitleItemEditsItsOwnSong) {
  for (int item = 5; item <= 13; ++item) {
    const int song = item - 4;
    // Taken anew in each round, because the exclamation marks of the earlier rounds stay in the
    // table.
    const ConfigTable before = program.config;
    Open(item);
    ASSERT_TRUE(Act({"!", key::kEnter})) << item;
    ConfigTable expected = before;
    // Typing goes on behind the stored title, so "!" is appended. Comparing the whole table shows
    // an edit that landed on a neighbouring song.
    expected.Set(SongTitleIndex(song), expected[SongTitleIndex(song)] + "!");
    EXPECT_EQ(program.config, expected) << item;
    ExpectValueShown(item + 3, expected[SongTitleIndex(song)]);
  }
}

// The whole way: from the General menu to the port, a wrong number, the bell.
TEST(SoundSetupJourney, AWrongPortIsReplacedAndTheMenuStaysOnTheItem) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  // Left twice goes from General to Sound-Setup, Down to item 2, and Enter opens the port field
  // for the keys of the next line.
  machine.Type(key::kLeft).Type(key::kLeft).Type(key::kDown).Type(key::kEnter);
  for (const std::string& k : Retype(3, "501")) machine.Type(k);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);

  EXPECT_EQ(program.config[82], "220");
  EXPECT_EQ(machine.bells(), 1);
  EXPECT_EQ(program.menu_bar.open_menu(), Menu::kSoundSetup);
  EXPECT_EQ(program.menu_bar.item(), 2);
  const Screen& screen = machine.screen();
  EXPECT_EQ(screen.At(5, 33).attribute, MakeAttribute(15, 1));
  // The blanks at columns 58 and 62 show that both brackets of the field are gone.
  EXPECT_EQ(TextAt(screen, 5, 58, 5), " 220 ");
  EXPECT_EQ(TextAt(screen, 23, 1, kHelpLineWidth), HelpLine(Menu::kSoundSetup, 2));
}

// Both kinds of run from start-up: a file made with "y" at the dialog, and one that was there.
TEST(SoundSetupJourney, OnlyARunThatMadeTheFileSwapsTheTitles) {
  // Both runs press the same menu keys and start from the default titles, so it is how the file
  // came about that decides which set is expected at the end.
  for (const bool file_there : {false, true}) {
    ConfigDir dir;
    if (file_there) dir.WriteConfig(JoinLines(DefaultLines()));
    HeadlessMachine machine(dir.executable());
    if (!file_there) machine.Type("y");
    machine.Type(key::kLeft).Type(key::kLeft).Type(key::kEnter);
    Program program(machine.machine());
    ASSERT_FALSE(RunHeadless(program).end) << file_there;

    EXPECT_EQ(program.new_config_created, !file_there);
    EXPECT_EQ(program.config[81], "YES") << file_there;
    const auto& titles = file_there ? SpeakerTitleSet : BlasterTitleSet;
    for (int song = 1; song <= kPageSongs; ++song) {
      const std::string title(titles[static_cast<std::size_t>(song - 1)]);
      EXPECT_EQ(program.config[SongTitleIndex(song)], title) << file_there << " song " << song;
      EXPECT_EQ(TextAt(machine.screen(), song + 7, 59, static_cast<int>(title.size())), title);
    }
  }
}

}  // namespace
}  // namespace tw::test
