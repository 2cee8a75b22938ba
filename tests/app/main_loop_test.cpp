// The main loop: arrows between menus and items with their wrap-around, the
// keys it ignores, and the keys typed ahead that it drops.
#include <gtest/gtest.h>

#include "app/menu_bar.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "ui/menu_texts.h"

namespace tw::test {
namespace {

// The help line of every item as the SysOp reads it on row 23, menu by menu
// (Toggles item 13 is the junction row and has none).
const char* const kPageTimes = "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)";
// Nine items share this text and seven share the one above, so the help line alone cannot tell
// those items apart; the tests compare the item number as well.
const char* const kSongTitle = "Title of the Page-Song in the Lightbar-Selection-List";
// Both levels count from 0: menu 3, item 14 is kHelpLines[2][13]. The empty text for the junction
// row keeps the items after it in place, and the length of each list is the number of items
// EveryItemShowsItsHelpLine walks through.
const std::vector<std::vector<std::string>> kHelpLines = {
    {"Information about the Software", "Disable paging with sound for certain Users",
     "Kick all listed Users offline if they try to page you",
     "View and edit SysOp-Password  'OFF' disables Pwd", "Save the Config and Exit to Dos",
     "Exit to Dos without saving"},
    {"Path to the Door.Sys Dropfile (*N = Multiline-Node)",
     "Enter Path to EXITINFO.BBS  (*N = Multiline-Node)", "Command-Line to be executed if SysOp presses F2",
     "Command-Line to be executed if SysOp presses F3",
     "Path to the DIR where TWINTALK should create his LOG", "Where incomming Files are stored (MUST EXIST!)",
     "Path to your NetMail-Folder (e.g. 'C:\\MCMAIL\\NETMAIL)"},
    {"Use Realname or Handle in Chat-Sessions ?", "Turn the CAPS-LOCK Lamp on if a User left a Mail",
     "3-Lamps Flashing on Keyboard if User pages the SysOp", "Animation at the end of each Chat-Session",
     "Auto-Capturing of all Chat-Sessions", "Normal Chat-Text-Color (User)", "Normal Chat-Text-Color (SysOp)",
     "Uppercase Chat-Text-Color (User)", "Uppercase Chat-Text-Color (SysOp)",
     "Randomly start playing a Soundblaster Song in Chat ?",
     "Allow User to leave a Mail after unsuccessfull Page?",
     "Post Msgs left by User into Netmail-Folder ? (.MSG)", "",
     "Name of the person who receives the Netmails", "The fidonet-style Address of your Bbs (Receiver-Addr)"},
    {"SysOp's Name or Handle", "Name or Handle of #1 CoSysOp", "Name or Handle of #2 CoSysOp",
     "Name or Handle of #3 CoSysOp", "Minimum Length for the Page-Reason to be accepted",
     "Seconds to play the Page-Tune (1-23 sec)", "Password for Emergency-Page outside Paging-Hours",
     "Silent-Page if User pages outside Hours (read manual!)",
     "Minimum Level a User must have to emergency-page SysOp", "Maximum Pages allowed per Call", kPageTimes,
     kPageTimes, kPageTimes, kPageTimes, kPageTimes, kPageTimes, kPageTimes},
    {"Use SoundBlaster for Paging and Effects", "SoundBlaster Port (This is usually 220)",
     "SoundBlaster IRQ (This is usually 7 or 5)", "SoundBlaster DMA (This is usually 1 or 3)", kSongTitle,
     kSongTitle, kSongTitle, kSongTitle, kSongTitle, kSongTitle, kSongTitle, kSongTitle, kSongTitle},
    {"'Why do you want to Chat?' Reason-Text", "This Text is shown if the User pages outside Hours",
     "This Text is shown if a blacklisted User pages SysOp",
     "This Text is shown to inform the User to choose a Tune", "This fading Text tells how to select a song",
     "Greeting-String '@'=UserName '#'=Handle '%'=ForeName",
     "This Text is shown to User if SysOp is in Dos-Shell",
     "This Text is shown to User if SysOp loads a Text-File",
     "This Text is shown to User if SysOp uses his Menu (F1)",
     "This Text is shown if the SysOp chooses a Song in Chat",
     "This Text is shown if the SysOp selects a file to send"},
};

// Row 23 as it stands with that item highlighted: its help line padded to 54.
std::string HelpLineOf(int menu, int item) {
  // The blanks belong to the comparison: the rest of a longer help line shown before would make it
  // fail. at() throws for a menu or item outside the table.
  return Padded(kHelpLines.at(static_cast<std::size_t>(menu - 1)).at(static_cast<std::size_t>(item - 1)), 54);
}

// One walk through the menus: the keys start from General, item 1, and menu and item (both counted
// from 1) say where the highlight must stand afterwards.
struct NavigationCase {
  const char* name;
  std::vector<std::string> keys;  // typed one by one
  int menu;
  int item;
  bool post_netmails = true;
  // Lets a failure message print the case's name, where GoogleTest would otherwise dump the bytes
  // of the struct.
  friend std::ostream& operator<<(std::ostream& out, const NavigationCase& c) { return out << c.name; }
};

class NavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTest, EndsOnTheExpectedMenuAndItem) {
  const NavigationCase& c = GetParam();
  ConfigDir dir;
  std::vector<std::string> lines = DefaultLines();
  // The lines count from 0, so this is setting 88, "Post NetMails". With NO, the receiver's items
  // 14 and 15 are out of reach and Toggles wraps at 12.
  lines[87] = c.post_netmails ? "YES" : "NO";
  dir.WriteConfig(JoinLines(lines));
  HeadlessMachine machine(dir.executable());
  for (const std::string& k : c.keys) machine.Type(k);
  Program program(machine.machine());
  // The program must not have ended by itself, as the checks below read the state the last key
  // left behind.
  ASSERT_FALSE(RunHeadless(program).end);

  EXPECT_EQ(program.menu_bar.open_menu(), kMenus[c.menu - 1]);
  EXPECT_EQ(program.menu_bar.item(), c.item);
  // The menu bar holds the open menu and item apart from the drawn ones; once the keys are handled
  // both pairs must agree.
  EXPECT_EQ(program.menu_bar.drawn_menu(), kMenus[c.menu - 1]);
  EXPECT_EQ(program.menu_bar.drawn_item(), c.item);
  // What the SysOp sees: the open menu's title and the highlight on the item.
  const Screen& screen = machine.screen();
  EXPECT_EQ(screen.At(1, LayoutOf(kMenus[c.menu - 1]).title_column).attribute, MakeAttribute(15, 3));
  EXPECT_EQ(TextAt(screen, 23, 1, 54), HelpLineOf(c.menu, c.item));
  // Looks for the highlight on the screen itself. Item n stands on row n + 3, so rows 4 to 20
  // cover items 1 to 17; row 23 stays out because the help line has the same white on blue. Column
  // 40 is far enough to reach the labels of Sound-Setup, which begin at 33. If nothing is found, 0
  // remains and matches no item.
  int highlighted = 0;
  for (int row = 4; row <= 20; ++row) {
    for (int column = 2; column <= 40; ++column) {
      if (screen.At(row, column).attribute == MakeAttribute(15, 1)) {
        highlighted = row - 3;
        break;
      }
    }
    // The break above leaves only the column loop; this one ends the search at the topmost
    // highlighted row.
    if (highlighted) break;
  }
  EXPECT_EQ(highlighted, c.item);
}

const std::string& U = key::kUp;
const std::string& D = key::kDown;
const std::string& L = key::kLeft;
const std::string& R = key::kRight;

// The counts follow from starting on item 1. In Toggles eleven Downs reach item 12 and the twelfth
// passes over 13 to 14, or wraps to 1 while no NetMails are posted. Five Rights reach Strings and
// the sixth wraps to General. In AnotherMenuStartsOnItem1 the highlight is on item 3 of Paths when
// Right leaves it, and coming back with Left finds item 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationTest,
    ::testing::Values(
        NavigationCase{"NothingTyped", {}, 1, 1}, NavigationCase{"LeftFromGeneralOpensStrings", {L}, 6, 1},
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
                       {key::Function(1), key::kHome, key::kEnd, key::kPageUp, key::kPageDown, key::kInsert,
                        key::kDelete, "x", key::kTab, key::kBackspace, " "},
                       1,
                       1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoopTest, DropsKeysTypedAheadOfARedraw) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  // All three keys are waiting at once, unlike keys given with Type. The first moves the highlight
  // to item 2 and the other two are flushed, hence the 2 in both checks below.
  machine.Burst({key::kDown, key::kDown, key::kDown});
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);
  EXPECT_EQ(program.menu_bar.item(), 2);
  EXPECT_EQ(machine.flushed_keys(), 2);
}

TEST(MainLoopTest, MovingTheHighlightRedrawsOnlyTwoLabelsAndTheHelpLine) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  // Right opens Paths on item 1, and Down then moves to item 2, so the last step concerns rows 4
  // and 5.
  machine.Type(key::kRight).Type(key::kDown);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);
  const auto& frames = machine.frames();
  // Stops the test before size() - 2 could wrap around to a huge index.
  ASSERT_GE(frames.size(), 2u);
  const Page& before = frames[frames.size() - 2].page;
  const Page& after = frames.back().page;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t at = CellOffset(row, column);
      // A cell is two bytes, character and attribute, so a change of colour alone counts as well.
      const bool changed = before[at] != after[at] || before[at + 1] != after[at + 1];
      // The labels of Paths are 17 wide and fill columns 7 to 23; the values from column 25 on
      // must stay untouched.
      const bool allowed = (row == 4 || row == 5) && column >= 7 && column < 7 + 17;
      const bool help = row == 23 && column <= 54;
      if (changed) {
        // This only limits where changes may be. That the highlight really moved is shown by the
        // attributes checked after the loop.
        EXPECT_TRUE(allowed || help) << "row " << row << " column " << column;
      }
    }
  }
  EXPECT_EQ(machine.screen().At(5, 7).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(machine.screen().At(4, 7).attribute, MakeAttribute(11, 0));
  // The value after the label keeps its colour.
  EXPECT_EQ(machine.screen().At(4, 25).attribute, MakeAttribute(15, 0));
}

// Every item, reached with the arrows, puts its own help line on row 23.
TEST(MainLoopTest, EveryItemShowsItsHelpLine) {
  for (int menu = 1; menu <= static_cast<int>(kHelpLines.size()); ++menu) {
    const int items = static_cast<int>(kHelpLines[static_cast<std::size_t>(menu - 1)].size());
    for (int item = 1; item <= items; ++item) {
      if (menu == 3 && item == 13) continue;  // the junction row, never highlighted
      // Down passes over item 13, so the items behind it need one key less: item 14 takes 12 Downs
      // and item 15 takes 13.
      const int downs = menu == 3 && item > 13 ? item - 2 : item - 1;
      // Each item gets its own directory, machine and program, because the key counts hold only
      // from General, item 1.
      ConfigDir dir;
      // Items 14 and 15 can be reached because the default lines have NetMails posted.
      dir.WriteConfig(JoinLines(DefaultLines()));
      HeadlessMachine machine(dir.executable());
      for (const std::string& k : Times(menu - 1, key::kRight)) machine.Type(k);
      for (const std::string& k : Times(downs, key::kDown)) machine.Type(k);
      Program program(machine.machine());
      ASSERT_FALSE(RunHeadless(program).end);
      // An assertion, because on the wrong item the help line checks below would compare the wrong
      // text.
      ASSERT_EQ(program.menu_bar.item(), item) << "menu " << menu;
      const Screen& screen = machine.screen();
      EXPECT_EQ(TextAt(screen, 23, 1, 54), HelpLineOf(menu, item)) << "menu " << menu << ", item " << item;
      EXPECT_EQ(screen.At(23, 1).attribute, MakeAttribute(15, 1)) << "menu " << menu << ", item " << item;
    }
  }
}

}  // namespace
}  // namespace tw::test
