// The main loop: arrows between menus and items with their wrap-around, the
// keys it ignores, and the keys typed ahead that it drops.
#include <gtest/gtest.h>

#include "frame/menu_bar.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

// One script of keys and where it must end, with menu and item counted from 1. The name becomes
// the test's suffix and, through operator<<, what a failure prints in place of the raw key bytes.
struct NavigationCase {
  const char* name;
  std::vector<std::string> keys;  // typed one by one
  int menu;
  int item;
  bool post_netmails = true;
  friend std::ostream& operator<<(std::ostream& out, const NavigationCase& c) { return out << c.name; }
};

// Takes its first list by value, so it can be extended and handed back while the caller's list
// stays as it was.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class NavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTest, EndsOnTheExpectedMenuAndItem) {
  const NavigationCase& c = GetParam();
  ConfigDir dir;
  std::vector<std::string> lines = DefaultLines();
  // The vector counts from 0, so this is the 88th line of the config. It has to be written before
  // the program runs, as it decides how far the Toggles menu reaches.
  lines[87] = c.post_netmails ? "YES" : "NO";
  dir.WriteConfig(JoinLines(lines));
  HeadlessMachine machine(dir.executable());
  for (const std::string& k : c.keys) machine.Type(k);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);

  EXPECT_EQ(program.menu.menu_index, c.menu);
  EXPECT_EQ(program.menu.item_index, c.item);
  EXPECT_EQ(program.menu.last_menu, c.menu);
  EXPECT_EQ(program.menu.last_item, c.item);
  // What the SysOp sees: the open menu's title and the highlight on the item.
  const Screen& screen = machine.screen();
  const MenuDefinition& menu = MenuDefinitionOf(c.menu);
  EXPECT_EQ(screen.At(1, menu.title_column).attribute, MakeAttribute(15, 3));
  EXPECT_EQ(TextAt(screen, 23, 1, 54), program.texts.HelpLine(c.menu, c.item));
  // Item 1 stands on row 4, hence row - 3; row 20 is item 17, the last one of the longest list
  // tested here. The value stays 0 if no cell has the highlight's colours, and then matches no
  // item.
  int highlighted = 0;
  for (int row = 4; row <= 20; ++row) {
    for (int column = 2; column <= 40; ++column) {
      if (screen.At(row, column).attribute == MakeAttribute(15, 1)) {
        highlighted = row - 3;
        break;
      }
    }
    // The break above leaves only the column loop; this one keeps the first highlighted row.
    if (highlighted) break;
  }
  EXPECT_EQ(highlighted, c.item);
}

const std::string& U = key::kUp;
const std::string& D = key::kDown;
const std::string& L = key::kLeft;
const std::string& R = key::kRight;

// Every script starts on menu 1, item 1. In Toggles, two Rights open menu 3 and twelve Downs would
// reach item 13, but the junction there is passed over and the highlight lands on 14; with
// netmails off the same keys wrap from 12 to 1. AnotherMenuStartsOnItem1 goes down to item 3 of
// menu 2, leaves and comes back to item 1, so the position in a menu is not remembered.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationTest,
    ::testing::Values(
        NavigationCase{"NothingTyped", {}, 1, 1},
        NavigationCase{"LeftFromGeneralOpensStrings", {L}, 6, 1},
        NavigationCase{"RightFromStringsOpensGeneral", Times(6, R), 1, 1},
        NavigationCase{"UpFromPathsItem1GoesTo7", {R, U}, 2, 7},
        NavigationCase{"DownFromPathsItem7GoesTo1", {R, U, D}, 2, 1},
        NavigationCase{"GeneralWrapsAtSix", Times(6, D), 1, 1},
        NavigationCase{"PagingHasSeventeen", Then({R, R, R}, Times(16, D)), 4, 17},
        NavigationCase{"SoundSetupWrapsUpToThirteen", {L, L, U}, 5, 13},
        NavigationCase{"StringsWrapsUpToEleven", {L, U}, 6, 11},
        NavigationCase{"TogglesSkipsTheJunctionDown", Then({R, R}, Times(12, D)), 3, 14},
        NavigationCase{"TogglesSkipsTheJunctionUp", Then({R, R}, Then(Times(12, D), {U})), 3, 12},
        NavigationCase{"TogglesUpFromItem1GoesTo15", {R, R, U}, 3, 15},
        NavigationCase{"TogglesWithoutNetMailsWrapsAt12", Then({R, R}, Times(12, D)), 3, 1, false},
        NavigationCase{"TogglesWithoutNetMailsUpGoesTo12", {R, R, U}, 3, 12, false},
        NavigationCase{"AnotherMenuStartsOnItem1", {R, D, D, R, L}, 2, 1},
        NavigationCase{"OtherKeysDoNothing",
                       {key::Function(1), key::kHome, key::kEnd, key::kPageUp, key::kPageDown,
                        key::kInsert, key::kDelete, "x", key::kTab, key::kBackspace, " "},
                       1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoopTest, DropsKeysTypedAheadOfARedraw) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  // All three keys are waiting at once: the first moves from item 1 to 2, and the other two are
  // flushed, which gives the count of 2 below.
  machine.Burst({key::kDown, key::kDown, key::kDown});
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);
  EXPECT_EQ(program.menu.item_index, 2);
  EXPECT_EQ(machine.flushed_keys(), 2);
}

TEST(MainLoopTest, MovingTheHighlightRedrawsOnlyTwoLabelsAndTheHelpLine) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  machine.Type(key::kRight).Type(key::kDown);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);
  const auto& frames = machine.frames();
  ASSERT_GE(frames.size(), 2u);
  // The Down key is the last one typed, so the last two frames are the menu just before and just
  // after the highlight moved from item 1 to item 2.
  const Page& before = frames[frames.size() - 2].page;
  const Page& after = frames.back().page;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t at = CellOffset(row, column);
      // A cell takes two bytes of the page, and a difference in either counts, so a change of
      // colour alone is noticed as well.
      const bool changed = before[at] != after[at] || before[at + 1] != after[at + 1];
      // Rows 4 and 5 hold items 1 and 2, and their labels fill columns 7 to 23. A change beyond
      // these and the help line means that more was redrawn than the move needs.
      const bool allowed = (row == 4 || row == 5) && column >= 7 && column < 7 + 17;
      const bool help = row == 23 && column <= 54;
      if (changed) {
        EXPECT_TRUE(allowed || help) << "row " << row << " column " << column;
      }
    }
  }
  EXPECT_EQ(machine.screen().At(5, 7).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(machine.screen().At(4, 7).attribute, MakeAttribute(11, 0));
  // The value after the label keeps its colour.
  EXPECT_EQ(machine.screen().At(4, 25).attribute, MakeAttribute(15, 0));
}

}  // namespace
}  // namespace tw::test
