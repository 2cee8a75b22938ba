// The Strings menu's action: the texts the door shows to callers, edited in a
// 44-character field, kept exactly as typed and drawn back inside the box.
#include "screens/strings_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/setting_menu_fixture.h"

namespace tw::test {
namespace {

constexpr char kFill = '\xB0';
constexpr char kBorder = '\xB3';
constexpr int kBorderColumn = 75;
// Three more than the 44 cells of the field, so a long stored text shows more of itself than the
// SysOp could type.
constexpr int kRoom = 47;  // columns 28-74

class StringsTest : public SettingMenuTest {
 protected:
  StringsTest() : SettingMenuTest(Menu::kStrings) {}

  // The text on its row after the action: bright white from column 28, blanks
  // from column 27 up to the border, the border itself untouched.
  void ExpectTextShown(int row, const std::string& shown) {
    const Screen& screen = machine.screen();
    // Reads columns 27 to 75: one blank, the 47 text cells and the border.
    EXPECT_EQ(TextAt(screen, row, 27, kRoom + 2), " " + Padded(shown, kRoom) + kBorder) << "row " << row;
    for (int column = 28; column < 28 + static_cast<int>(shown.size()); ++column) {
      EXPECT_EQ(screen.At(row, column).attribute, MakeAttribute(15, 0)) << "column " << column;
    }
    EXPECT_EQ(screen.At(row, kBorderColumn).attribute, MakeAttribute(1, 0));
  }
};

struct TextCase {
  const char* name;
  int item;
  std::string stored;
  std::vector<std::string> keys;
  std::string entry;
  std::string shown;  // from column 28, at most up to column 74
  friend std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }
};

class StringsTextTest : public StringsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StringsTextTest, StoresTheTextAsTypedAndKeepsTheBoxWhole) {
  const TextCase& c = GetParam();
  // Items and entries do not run in the same order, so the entry is looked up by item.
  const int entry = FieldIndexOf(Menu::kStrings, c.item);
  const int row = c.item + 3;
  program.config.Set(entry, c.stored);
  // Copied after the stored text went in, so the edited entry is the one difference allowed at the
  // end.
  const ConfigTable before = program.config;
  Open(c.item);
  // Shows the finished menu before the field opens over it, as the base for the cell-by-cell
  // comparison.
  const Page page_before = machine.screen().page();

  ASSERT_TRUE(Act(c.keys));
  ConfigTable expected = before;
  expected.Set(entry, c.entry);
  EXPECT_EQ(program.config, expected);
  EXPECT_EQ(machine.bells(), 0);
  ExpectTextShown(row, c.shown);
  // Nothing else on the screen changes, also where a long text ran over the border.
  const Page& page = machine.screen().page();
  for (int r = 1; r <= kRows; ++r) {
    for (int column = 1; column <= kColumns; ++column) {
      // Columns 27 to 74 may change, as the opening bracket stood at 27 and a text may fill the
      // row up to 74. The border at 75 is compared. Without the cut, a 69-character text from
      // column 28 would need columns up to 96.
      if (r == row && column >= 27 && column < kBorderColumn) continue;
      const std::size_t at = CellOffset(r, column);
      EXPECT_TRUE(page_before[at] == page[at] && page_before[at + 1] == page[at + 1])
          << "row " << r << " column " << column;
    }
  }
}

const std::string kFortyFour(44, 'w');
const std::string kHandEdited =
    "A text from a hand-edited file, longer than any field of the menu box";  // 69 characters

// Strings have no rule like the port's: blanks at either end and signs such as @ and # are stored
// as typed, and no case expects a bell. An emptied field and Esc both bring back the stored text.
// The 69-character text stays whole in the table after Esc while its row shows 47 characters; with
// 29 characters deleted, the remaining 40 are both stored and shown.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringsTextTest,
    ::testing::Values(TextCase{"FortyFourFillTheFieldAndAFortyFifthIsNotTaken", 1, "Why ?",
                               Retype(5, kFortyFour + "x"), kFortyFour, kFortyFour},
                      TextCase{"EmptiedKeepsTheText", 2, "Too late", Retype(8, ""), "Too late", "Too late"},
                      TextCase{"EscAfterTypingKeepsTheText",
                               3,
                               "Go away",
                               {"!", "!", key::kBackspace, key::kEsc},
                               "Go away",
                               "Go away"},
                      TextCase{"PlaceholdersStayAsTyped", 6, "Hi", Retype(2, "Hi @ alias # (%)!"),
                               "Hi @ alias # (%)!", "Hi @ alias # (%)!"},
                      TextCase{"LeadingAndTrailingBlanksStay", 11, "Upload",
                               Retype(6, "  Sending you a file  "), "  Sending you a file  ",
                               "  Sending you a file  "},
                      TextCase{"LongStoredTextAfterEscStaysWholeAndShowsUpToTheBorder",
                               7,
                               kHandEdited,
                               {key::kEsc},
                               kHandEdited,
                               kHandEdited.substr(0, kRoom)},
                      TextCase{"LongStoredTextShortenedLeavesNothingBehind", 10, kHandEdited, Retype(29, ""),
                               kHandEdited.substr(0, 40), kHandEdited.substr(0, 40)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringsTest, TheFieldHasFortyFourCellsBetweenItsBrackets) {
  program.config.Set(31, "Why");
  Open(1);
  ASSERT_TRUE(Act({key::kEnter}));
  const auto& frames = machine.frames();
  // This test opens one field once, so the search can start at the first frame.
  const auto editing =
      std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.cursor_visible; });
  ASSERT_NE(editing, frames.end());
  Screen shown;
  shown.page() = editing->page;
  // Three letters and 41 fillers make up the 44 cells; with the two brackets the field covers
  // columns 27 to 72.
  EXPECT_EQ(TextAt(shown, 4, 27, 46), "[Why" + std::string(41, kFill) + "]");
  for (int column = 27; column <= 72; ++column) {
    const bool text = column >= 28 && column <= 30;
    EXPECT_EQ(shown.At(4, column).attribute, MakeAttribute(text ? 12 : 8, 0)) << column;
  }
}

TEST_F(StringsTest, EachItemEditsItsOwnText) {
  // The entry of item 1 comes first. The list is written out and not taken from FieldIndexOf, so a
  // wrong pairing there cannot hide itself.
  const int entries[] = {31, 32, 53, 73, 74, 30, 34, 38, 37, 85, 87};
  for (int item = 1; item <= 11; ++item) {
    const int entry = entries[item - 1];
    // Starts from the current table, since the marks added to earlier items stay in it.
    ConfigTable expected = program.config;
    expected.Set(entry, expected[entry] + "!");
    Open(item);
    ASSERT_TRUE(Act({"!", key::kEnter})) << item;
    EXPECT_EQ(program.config, expected) << item;
    ExpectTextShown(item + 3, expected[entry]);
  }
}

// The whole way: from the General menu to the greeting, a new text, the menu as it was.
TEST(StringsJourney, ANewGreetingIsStoredAndTheMenuStaysOnTheItem) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  machine.Type(key::kLeft);
  // The Left above goes from General to Strings, and five Downs go from item 1 to item 6.
  for (int i = 0; i < 5; ++i) machine.Type(key::kDown);
  machine.Type(key::kEnter);
  const std::string greeting = "Hello @, nice to see you";
  for (const std::string& k : Retype(DefaultLines()[29].size(), greeting)) machine.Type(k);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);

  EXPECT_EQ(program.config[30], greeting);
  EXPECT_EQ(program.menu_bar.open_menu(), Menu::kStrings);
  EXPECT_EQ(program.menu_bar.item(), 6);
  const Screen& screen = machine.screen();
  EXPECT_EQ(screen.At(9, 7).attribute, MakeAttribute(15, 1));
  // The extra blank shows that no filler and no letter of the old text follows the greeting.
  EXPECT_EQ(TextAt(screen, 9, 28, static_cast<int>(greeting.size()) + 1), greeting + " ");
  EXPECT_EQ(TextAt(screen, 23, 1, kHelpLineWidth), HelpLine(Menu::kStrings, 6));
}

}  // namespace
}  // namespace tw::test
