// "Save & Exit" when another editor changed TWINTALK.CFG after the menus
// loaded it: its changes are merged in, a setting both changed is chosen in a
// box, and a file that cannot be read any more is overwritten only on a yes.
// The other editor acts the moment the save locks the directory, so a save
// that looked at the file before its lock would miss the change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_bar.h"
#include "screens/save_merge_fixture.h"
#include "support/headless_machine.h"
#include "ui/colours.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

struct MergeCase {
  const char* name;
  std::function<void(const std::string& path)> other_editor;
  Lines saved;  // the file's lines that differ from the defaults after the save
  bool merged;  // row 23 said so
  friend std::ostream& operator<<(std::ostream& out, const MergeCase& c) { return out << c.name; }
};

class MergedSaveTest : public SaveMergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergedSaveTest, ChangesMadeMeanwhileToOtherLinesAreKept) {
  const MergeCase& c = GetParam();
  const std::string path = dir.config_path();
  Meanwhile([&] { c.other_editor(path); });

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith(c.saved));
  EXPECT_TRUE(files.before_saves.empty());
  EXPECT_EQ(SomeFrameShows(23, 1, kMerged), c.merged);
  EXPECT_TRUE(BoxFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    OtherEditors, MergedSaveTest,
    ::testing::Values(MergeCase{"Nothing", [](const std::string&) {}, {{2, kOurs}}, false},
                      MergeCase{"AnotherLine",
                                [](const std::string& path) {
                                  Replace(path, DefaultsWith({{3, "Byte Knight"}}));
                                },
                                {{2, kOurs}, {3, "Byte Knight"}},
                                true},
                      MergeCase{"OurLineToOurText",
                                [](const std::string& path) {
                                  Replace(path, DefaultsWith({{2, kOurs}}));
                                },
                                {{2, kOurs}},
                                false},
                      MergeCase{"TheSameLinesInANewFile",
                                [](const std::string& path) { Replace(path, DefaultsWith({})); },
                                {{2, kOurs}},
                                false},
                      // Rewritten where it stands, 130 lines long: the lines beyond 100 go.
                      MergeCase{"Grown",
                                [](const std::string& path) {
                                  std::ofstream(path, std::ios::binary | std::ios::trunc)
                                      << DefaultsWith({}, 130);
                                },
                                {{2, kOurs}},
                                false},
                      MergeCase{"GrownAndLine100",
                                [](const std::string& path) {
                                  std::ofstream(path, std::ios::binary | std::ios::trunc)
                                      << DefaultsWith({{100, "\x01 v2"}}, 130);
                                },
                                {{2, kOurs}, {100, "\x01 v2"}},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both changed the SysOp's name and the receiver's, each differently; they
// also changed a co-SysOp, which merges without asking.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> keys;  // in the box, Enter last
  bool theirs_name, theirs_receiver;
  friend std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }
};

class ConflictChoiceTest : public SaveMergeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConflictChoiceTest, TheBoxShowsBothValuesAndSavesWhatIsChosen) {
  const ChoiceCase& c = GetParam();
  program.config.Set(90, "Bob Ross");
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, DefaultsWith({{2, "Night Hawk"}, {3, "Byte Knight"}, {90, "Al Bundy"}})); });
  for (const std::string& k : c.keys) machine.Type(k);

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith({{2, c.theirs_name ? "Night Hawk" : kOurs},
                                            {3, "Byte Knight"},
                                            {90, c.theirs_receiver ? "Al Bundy" : "Bob Ross"}}));

  const std::vector<Screen> box = BoxFrames();
  ASSERT_FALSE(box.empty());
  const Screen& first = box.front();
  EXPECT_EQ(TextAt(first, 7, 31, 5), "yours");
  EXPECT_EQ(TextAt(first, 7, 56, 6), "theirs");
  EXPECT_EQ(TextAt(first, 8, 6, 71),
            Padded("SysOp's Name", 25) + Padded(kOurs, 25) + Padded("Night Hawk", 21));
  EXPECT_EQ(TextAt(first, 9, 6, 71),
            Padded("Name of Receiver", 25) + Padded("Bob Ross", 25) + Padded("Al Bundy", 21));
  EXPECT_EQ(TextAt(first, 10, 6, 71), std::string(71, ' '));  // the merged co-SysOp is not asked about
  // The value that stands is white, the other dimmed: ours at first, then as chosen.
  const auto shows_chosen = [](const Screen& screen, int row, bool theirs) {
    const std::uint8_t white = AttributeOf(role::kValue), dimmed = AttributeOf(role::kDimmed);
    return screen.At(row, 31).attribute == (theirs ? dimmed : white) &&
           screen.At(row, 56).attribute == (theirs ? white : dimmed);
  };
  EXPECT_TRUE(shows_chosen(first, 8, false));
  EXPECT_TRUE(shows_chosen(first, 9, false));
  EXPECT_TRUE(shows_chosen(box.back(), 8, c.theirs_name));
  EXPECT_TRUE(shows_chosen(box.back(), 9, c.theirs_receiver));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConflictChoiceTest,
    ::testing::Values(ChoiceCase{"EnterKeepsOurs", {key::kEnter}, false, false},
                      ChoiceCase{"TTakesTheirsForTheFirst", {"t", key::kEnter}, true, false},
                      ChoiceCase{"RightOnTheSecond", {key::kDown, key::kRight, key::kEnter}, false, true},
                      ChoiceCase{"UpWrapsToTheLast", {key::kUp, "T", key::kEnter}, false, true},
                      ChoiceCase{"TwoTakesAllTheirs", {"2", key::kEnter}, true, true},
                      ChoiceCase{"LeftAfterTwo", {"2", key::kLeft, key::kEnter}, false, true},
                      ChoiceCase{"OneAfterTwo", {"2", "1", key::kEnter}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve settings both changed: the box shows ten at a time and scrolls to
// keep the highlighted one in view, also when Up and Down wrap around.
TEST_F(SaveMergeTest, TheBoxScrollsThroughMoreThanTenSettings) {
  Lines ours = {{2, kOurs}}, theirs = {{2, "Night Hawk"}};
  for (int slot = 1; slot <= 10; ++slot) {
    ours[19 + slot] = "Ours " + std::to_string(slot);  // the quiet users, lines 20-29
    theirs[19 + slot] = "Theirs " + std::to_string(slot);
  }
  ours[90] = "Bob Ross";
  theirs[90] = "Al Bundy";
  for (const auto& [line, text] : ours) program.config.Set(line, text);
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, DefaultsWith(theirs)); });
  // To the last (the receiver) and take theirs; Down wraps to the first, Up back to the last.
  for (int i = 0; i < 11; ++i) machine.Type(key::kDown);
  machine.Type("t").Type(key::kDown).Type(key::kUp).Type(key::kEnter);

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  Lines saved = ours;
  saved[90] = "Al Bundy";
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith(saved));

  const std::uint8_t highlight = AttributeOf(role::kHighlight);
  // The settings in view on rows 8-17: their values of ours, and which is highlighted.
  const auto view = [&](const Screen& screen) {
    std::string shown;
    for (int row = 8; row <= 17; ++row) {
      shown += TextAt(screen, row, 31, 8) + (screen.At(row, 6).attribute == highlight ? "*" : "") + "|";
    }
    return shown;
  };
  std::vector<std::string> views;
  for (const Screen& screen : BoxFrames()) {
    if (views.empty() || views.back() != view(screen)) views.push_back(view(screen));
    // Below the tenth row, the highlighted setting's values (short enough to
    // stand whole in the list too).
    int highlighted = 0;
    for (int row = 8; row <= 17; ++row) {
      if (screen.At(row, 6).attribute == highlight) highlighted = row;
    }
    ASSERT_NE(highlighted, 0);
    EXPECT_EQ(TextAt(screen, 18, 6, 71),
              "yours:  " + TextAt(screen, highlighted, 31, 21) + std::string(42, ' '));
    EXPECT_EQ(TextAt(screen, 19, 6, 71),
              "theirs: " + TextAt(screen, highlighted, 56, 21) + std::string(42, ' '));
    EXPECT_EQ(TextAt(screen, 20, 6, 71), std::string(71, ' '));
  }
  const std::string top =
      "Sysop Sa|Ours 1  |Ours 2  |Ours 3  |Ours 4  |Ours 5  |Ours 6  |Ours 7  |Ours 8  |Ours 9  |";
  const std::string bottom =
      "Ours 2  |Ours 3  |Ours 4  |Ours 5  |Ours 6  |Ours 7  |Ours 8  |Ours 9  |Ours 10 |Bob Ross|";
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views.front(), "Sysop Sa*" + top.substr(8));
  EXPECT_NE(std::find(views.begin(), views.end(), bottom.substr(0, bottom.size() - 1) + "*|"), views.end());
  EXPECT_EQ(views.back(), bottom.substr(0, bottom.size() - 1) + "*|");
  // Down from the last showed the first ten again, the first highlighted.
  EXPECT_EQ(std::count(views.begin(), views.end(), "Sysop Sa*" + top.substr(8)), 2);
}

// Below the list the highlighted setting's two values stand whole, however
// little of them the list's columns show; row 23 names the box's keys while it
// waits, and says "saving changes ..." only once the SysOp has chosen.
TEST_F(SaveMergeTest, TheHighlightedSettingsValuesStandWholeBelowTheList) {
  const std::string ours = "Why do You want to page the Master ? MINE, typed on node 1..";
  const std::string theirs = "Why do You want to page the Master ? THEIRS, from node two..";
  ASSERT_EQ(ours.size(), 60u);
  ASSERT_EQ(theirs.size(), 60u);
  program.config.Set(31, ours);
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, DefaultsWith({{2, "Night Hawk"}, {31, theirs}})); });
  machine.Type(key::kDown).Type("t").Type(key::kEnter);

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith({{2, kOurs}, {31, theirs}}));

  const std::vector<Screen> box = BoxFrames();
  ASSERT_FALSE(box.empty());
  // The setting highlighted, and which value stands.
  const auto shows = [](const Screen& screen, const std::string& yours, const std::string& other,
                        bool theirs_stand) {
    const std::uint8_t white = AttributeOf(role::kValue), dimmed = AttributeOf(role::kDimmed);
    return TextAt(screen, 18, 6, 71) == Padded("yours:  " + yours, 71) &&
           TextAt(screen, 19, 6, 71) == Padded("theirs: " + other, 71) &&
           TextAt(screen, 20, 6, 71) == std::string(71, ' ') &&
           screen.At(18, 14).attribute == (theirs_stand ? dimmed : white) &&
           screen.At(19, 14).attribute == (theirs_stand ? white : dimmed);
  };
  EXPECT_TRUE(shows(box.front(), kOurs, "Night Hawk", false));
  const auto showing = [&](bool theirs_stand) {
    return std::count_if(box.begin(), box.end(),
                         [&](const Screen& screen) { return shows(screen, ours, theirs, theirs_stand); });
  };
  EXPECT_GT(showing(false), 0);
  EXPECT_GT(showing(true), 0);
  // The list itself still shows what fits of them.
  EXPECT_EQ(TextAt(box.back(), 9, 31, 21), ours.substr(0, 21));

  // Row 23 in turn: the keys while the box waits, then the save; the words
  // of the background beyond the leaving texts stay.
  std::vector<std::string> row_23;
  for (const Screen& screen : box) {
    const std::string said = TextAt(screen, 23, 1, 80);
    if (row_23.empty() || row_23.back() != said) row_23.push_back(said);
  }
  // What stood there beyond them as Save & Exit began, before the box.
  std::string beyond;
  for (const Frame& frame : machine.frames()) {
    const Screen screen = ScreenOf(frame);
    if (TextAt(screen, 4, 7, 17) == "Changed meanwhile") break;
    beyond = TextAt(screen, 23, 59, 22);
  }
  EXPECT_NE(beyond, std::string(22, ' '));
  ASSERT_GE(row_23.size(), 2u);
  EXPECT_EQ(row_23[0],
            Padded("Y/\x1b: yours  T/\x1a: theirs  1/2: all  Enter: save  Esc: menus", 58) + beyond);
  EXPECT_EQ(row_23[1], Padded("saving changes ...", 58) + beyond);
}

// Values longer than a row wrap onto the rows below; only when the two need
// more than the three rows there are is the longer cut, its last row ending
// in "...".
struct LongValueCase {
  const char* name;
  std::size_t ours, theirs;        // how long each value is
  std::vector<std::string> shown;  // rows 18-20 from column 6: "y" ours from..to, "t" theirs
  friend std::ostream& operator<<(std::ostream& out, const LongValueCase& c) { return out << c.name; }
};

class LongValueTest : public SaveMergeTest, public ::testing::WithParamInterface<LongValueCase> {};

// n characters that show where each stands: "a0123456789b0123456789c...".
std::string Numbered(char first, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    text += i % 10 == 0 ? static_cast<char>(first + i / 10 % 26) : static_cast<char>('0' + i % 10);
  }
  return text;
}

TEST_P(LongValueTest, TheWholeValuesWrapBelowTheList) {
  const LongValueCase& c = GetParam();
  const std::string ours = Numbered('a', c.ours), theirs = Numbered('A', c.theirs);
  program.config.Set(31, ours);
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, DefaultsWith({{31, theirs}})); });
  machine.Type(key::kEsc);

  ASSERT_FALSE(SaveAndExit());
  const std::vector<Screen> box = BoxFrames();
  ASSERT_FALSE(box.empty());
  const auto part = [&](const std::string& whose, const std::string& value, std::size_t from,
                        std::size_t to) {
    return Padded(whose, 8) + value.substr(from, to - from) + (to < value.size() ? "..." : "");
  };
  std::vector<std::string> expected;
  for (const std::string& row : c.shown) {
    const bool of_ours = row[0] == 'y';
    const std::size_t from = std::stoul(row.substr(1)), to = std::stoul(row.substr(row.find('-') + 1));
    const std::string whose = from > 0 ? "" : of_ours ? "yours:" : "theirs:";
    expected.push_back(Padded(part(whose, of_ours ? ours : theirs, from, to), 71));
  }
  while (expected.size() < 3) expected.push_back(std::string(71, ' '));
  for (int row = 18; row <= 20; ++row) {
    EXPECT_EQ(TextAt(box.front(), row, 6, 71), expected[static_cast<std::size_t>(row - 18)]) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongValueTest,
    ::testing::Values(LongValueCase{"BothOnARow", 63, 1, {"y0-63", "t0-1"}},
                      LongValueCase{"OursOnTwoRows", 64, 20, {"y0-63", "y63-64", "t0-20"}},
                      LongValueCase{"TheirsOnTwoRows", 20, 126, {"y0-20", "t0-63", "t63-126"}},
                      LongValueCase{"OursOnThreeRowsCutToTwo", 130, 5, {"y0-63", "y63-123", "t0-5"}},
                      LongValueCase{"BothTooLongOursKeepsTwoRows", 150, 150, {"y0-63", "y63-123", "t0-60"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveMergeTest, EscInTheBoxLeavesTheirFileAndGoesBackToTheMenusWithTheEdits) {
  const std::string theirs = DefaultsWith({{2, "Night Hawk"}});
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, theirs); });
  machine.Type(key::kEsc);
  const ConfigTable edited = program.config;

  ASSERT_FALSE(SaveAndExit());
  EXPECT_FALSE(BoxFrames().empty());
  EXPECT_EQ(dir.ReadConfig(), theirs);
  ExpectBackInTheMenusWithTheEdits(edited);

  // Saving again asks again; Enter then keeps ours.
  machine.Type(key::kEnter);
  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith({{2, kOurs}}));
}

// Between the SysOp's choice and the save that follows it, the file changed
// again: the save merges that change too, or asks again.
struct AgainCase {
  const char* name;
  Lines again;       // their second change, on top of their first
  bool asked_again;  // the box came back, showing their newest value
  Lines saved;
  friend std::ostream& operator<<(std::ostream& out, const AgainCase& c) { return out << c.name; }
};

class ChangedAgainTest : public SaveMergeTest, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(ChangedAgainTest, AChangeMadeWhileTheSysOpChoseIsMergedToo) {
  const AgainCase& c = GetParam();
  const std::string path = dir.config_path();
  Meanwhile([&] { Replace(path, DefaultsWith({{2, "Night Hawk"}})); });
  Lines both = {{2, "Night Hawk"}};
  for (const auto& [line, text] : c.again) both[line] = text;
  Meanwhile([&] { Replace(path, DefaultsWith(both)); });
  machine.Type(key::kEnter).Type(key::kEnter);

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith(c.saved));
  EXPECT_TRUE(files.before_saves.empty());
  EXPECT_EQ(SomeFrameShows(8, 56, "Night Heron"), c.asked_again);
  EXPECT_EQ(SomeFrameShows(23, 1, kMerged), !c.asked_again);
}

INSTANTIATE_TEST_SUITE_P(
    SecondChanges, ChangedAgainTest,
    ::testing::Values(AgainCase{"AnotherLine", {{3, "Byte Knight"}}, false, {{2, kOurs}, {3, "Byte Knight"}}},
                      AgainCase{"TheSameLine", {{2, "Night Heron"}}, true, {{2, kOurs}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file as the other editor left it cannot be merged with: the SysOp is
// asked on row 23; n goes back to the menus with the file as it stands, y
// writes ours over it.
struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& path)> other_editor;
  const char* why;
  friend std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.name; }
};

class UnreadableNowTest : public SaveMergeTest, public ::testing::WithParamInterface<UnreadableCase> {
 protected:
  // What the other editor left, or nothing for no file.
  std::optional<std::string> Left() const {
    if (!dir.ConfigExists()) return std::nullopt;
    return dir.ReadConfig();
  }
};

TEST_P(UnreadableNowTest, AsksBeforeOverwritingAndNoLeavesItAsItStands) {
  const UnreadableCase& c = GetParam();
  const std::string path = dir.config_path();
  std::optional<std::string> left;
  Meanwhile([&] {
    c.other_editor(path);
    left = Left();
  });
  Meanwhile([&] {});  // the second try finds it as it stands
  machine.Type("x").Type("n");
  const ConfigTable edited = program.config;

  ASSERT_FALSE(SaveAndExit());
  EXPECT_TRUE(AskedToOverwrite(c.why)) << c.why;
  EXPECT_EQ(machine.bells(), 1);
  ExpectBackInTheMenusWithTheEdits(edited);
  EXPECT_EQ(Left(), left);  // byte for byte, or still gone

  machine.Type("y");
  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(dir.ReadConfig(), DefaultsWith({{2, kOurs}}));
  EXPECT_EQ(machine.bells(), 2);
  if (!left) {
    if (kFilesHaveModes) {
      EXPECT_EQ(ModeOf(path), 0600u);  // a new file holds the passwords for its owner only
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    OtherEditors, UnreadableNowTest,
    ::testing::Values(
        UnreadableCase{"Shortened", [](const std::string& path) { Replace(path, DefaultsWith({}, 50)); },
                       "it ends after 50 lines"},
        UnreadableCase{
            "MarkerChanged",
            [](const std::string& path) {
              std::ofstream(path, std::ios::binary | std::ios::trunc) << DefaultsWith({{100, "X"}});
            },
            "its line 100 lacks the layout marker"},
        UnreadableCase{"Gone", [](const std::string& path) { fs::remove(path); }, "the file is gone"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
