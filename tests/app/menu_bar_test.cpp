// The six pull-down menus as the SysOp sees them: labels, values, colours and
// frames where they belong; what Enter on a General menu item leads to.
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "support/config_dir.h"
#include "support/general_menu_fixture.h"
#include "support/headless_machine.h"
#include "ui/background.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"

namespace tw::test {
namespace {

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() { program.config = DefaultSettings(); }
  // A menu by its place on the bar, 1-6 from the left.
  const Screen& Open(int place) { return Open(kMenus[place - 1]); }
  const Screen& Open(Menu menu) {
    program.menu_bar.Open(program, menu);
    return machine.screen();
  }

  HeadlessMachine machine;
  Program program{machine.machine()};
};

// The menus are drawn from the field table: each setting's label stands on its
// item's row, padded to the colon, its value after it as the table says it is
// shown, and its help line on row 23 when the item is highlighted. The values
// here are chosen so that each form of showing them tells itself apart.
TEST_F(MenuBarTest, EverySettingItemShowsWhatTheFieldTableSays) {
  for (const FieldInfo& field : AllFields()) {
    program.config.Set(field.index, "a" + std::to_string(field.index) + "bcdefghijklmnopqrstuvwxyz" +
                                        "0123456789abcdefghijklmnopq");
  }
  program.config.Set(kPostNetMailsIndex, "yes");  // so the receiver's items can be highlighted
  for (const FieldInfo& field : AllFields()) {
    if (field.menu == Menu::kNone || field.menu == Menu::kGeneral) continue;
    const Menu menu = field.menu;
    SCOPED_TRACE(std::string(field.key));
    if (field.shown == ValueForm::kSquare) program.config.Set(field.index, "13");
    if (field.shown == ValueForm::kNoYes) program.config.Set(field.index, "n");
    const Screen& screen = Open(menu);
    const int row = ItemRow(field.item);
    const int label_column = LayoutOf(menu).label_column;
    const int width = LayoutOf(menu).label_width;
    const std::string label(field.label);
    EXPECT_EQ(TextAt(screen, row, label_column, width),
              "  " + label + std::string(static_cast<std::size_t>(width - 4) - label.size(), ' ') + ": ");

    const std::string& stored = program.config[field.index];
    const int column = LayoutOf(menu).ValueColumn();
    std::string shown;
    switch (field.shown) {
      case ValueForm::kSquare: shown = "\xFE"; break;
      case ValueForm::kNoYes: shown = "NO "; break;
      case ValueForm::kUpper: shown = ToUpper(stored); break;
      case ValueForm::kFirst17: shown = stored.substr(0, 17) + " "; break;
      case ValueForm::kFirst45: shown = stored.substr(0, 45) + " "; break;
      default: shown = stored; break;
    }
    // Cut at the box's border.
    const int room = LayoutOf(menu).LastValueColumn(field.item) - column + 1;
    shown = shown.substr(0, static_cast<std::size_t>(room));
    EXPECT_EQ(TextAt(screen, row, column, static_cast<int>(shown.size())), shown);
    if (field.shown == ValueForm::kSquare) {
      EXPECT_EQ(screen.At(row, column).attribute, MakeAttribute(13, 0));
    }

    program.menu_bar.Highlight(program, field.item);
    const std::string help(field.help);
    EXPECT_EQ(TextAt(screen, 23, 1, kHelpLineWidth), help + std::string(kHelpLineWidth - help.size(), ' '));
  }
}

struct Expected {
  int menu, row, column;
  std::string text;
  int foreground, background;
};

TEST_F(MenuBarTest, EveryMenuShowsItsTextsWhereTheyBelong) {
  const std::vector<Expected> table = {
      // General: labels only, item 1 highlighted, help line 1.
      {1, 1, 5, "General", 15, 3},
      {1, 3, 2, "\xD5\xCD\xCD", 1, 0},
      {1, 4, 3, "  Program-Information  ", 15, 1},
      {1, 5, 3, "  Quiet-User-Editor    ", 11, 0},
      {1, 9, 3, "  Exit w/o Save        ", 11, 0},
      {1, 9, 26, "\xB3  ", 1, 0},
      {1, 10, 2, "\xD4", 1, 0},
      {1, 10, 26, "\xBE  ", 1, 0},
      {1, 11, 4, std::string(25, ' '), 1, 0},
      {1, 23, 1, "Information about the Software" + std::string(24, ' '), 15, 1},
      // Paths: values in upper case from column 25.
      {2, 1, 17, "Paths", 15, 3},
      {2, 4, 7, "  Door.Sys     : ", 15, 1},
      {2, 4, 24, " C:\\RA\\NODE*N\\DOOR.SYS", 15, 0},
      {2, 10, 7, "  NetMails     : ", 11, 0},
      {2, 10, 25, "C:\\MCMAIL\\NETMAIL\\", 15, 0},
      {2, 11, 75, "\xBE", 1, 0},
      {2, 12, 8, std::string(70, ' '), 1, 0},
      // Toggles: switches, colour squares, the junction row and the preview.
      {3, 1, 28, "Toggles", 15, 3},
      {3, 4, 46, "REALNAME", 15, 0},
      {3, 9, 46, "\xFE", 9, 0},    // Chat-Color (User) 9
      {3, 10, 46, "\xFE", 11, 0},  // Chat-Color (SysOp) 11
      {3, 15, 22, "  Post NetMails      : ", 11, 0},
      {3, 15, 46, "YES", 15, 0},
      {3, 16, 21, "\xB3\xC4", 1, 0},
      {3, 16, 55, "\xC1", 1, 0},
      {3, 16, 77, "\xBF  ", 1, 0},
      {3, 17, 22, "  Name of Receiver   : ", 11, 0},
      {3, 17, 46, "Tom Miller", 15, 0},
      {3, 18, 46, "0:0/0.0", 15, 0},
      {3, 9, 59, "\xD5", 1, 0},
      {3, 11, 59, "\xB3\xC4", 1, 0},
      {3, 10, 62, "S", 9, 0},     // SysOp upper case 9
      {3, 10, 63, "ys", 11, 0},   // SysOp normal 11
      {3, 12, 62, "U", 11, 0},    // User upper case 11
      {3, 12, 63, "ser-", 9, 0},  // User normal 9
      {3, 14, 61, std::string(19, ' '), 1, 0},
      {3, 20, 23, std::string(57, ' '), 1, 0},
      // Paging: values as stored from column 56, Silent Bell as NO/YES.
      {4, 1, 41, "Paging", 15, 3},
      {4, 4, 56, "Night Owl", 15, 0},
      {4, 9, 56, "23", 15, 0},
      {4, 10, 56, "QZ7KWB", 15, 0},
      {4, 11, 56, "NO ", 15, 0},
      {4, 20, 27, "  Page-Times (Sunday)     : ", 11, 0},
      {4, 20, 56, "15:00-22:00", 15, 0},
      {4, 22, 28, std::string(52, ' '), 1, 0},
      // Sound-Setup: from column 59.
      {5, 1, 53, "Sound-Setup", 15, 3},
      {5, 4, 59, "NO", 15, 0},
      {5, 5, 59, "220", 15, 0},
      {5, 16, 33, "  Title of Page-Song 9 : ", 11, 0},
      {5, 16, 59, "Popcorn", 15, 0},
      // Strings: from column 28.
      {6, 1, 71, "Strings", 15, 3},
      {6, 4, 28, "Why do You want to page the Master ?", 15, 0},
      {6, 14, 7, "  Upload-String   : ", 11, 0},
      {6, 23, 1, "'Why do you want to Chat?' Reason-Text" + std::string(16, ' '), 15, 1},
  };
  for (const Expected& e : table) {
    const Screen& screen = Open(e.menu);
    const std::string where = "menu " + std::to_string(e.menu) + " row " + std::to_string(e.row) +
                              " column " + std::to_string(e.column);
    EXPECT_EQ(TextAt(screen, e.row, e.column, static_cast<int>(e.text.size())), e.text) << where;
    for (std::size_t i = 0; i < e.text.size(); ++i) {
      EXPECT_EQ(screen.At(e.row, e.column + static_cast<int>(i)).attribute,
                MakeAttribute(e.foreground, e.background))
          << where << " +" << i;
    }
  }
}

TEST_F(MenuBarTest, ReceiverItemsAreDimmedWhileNetMailsAreOff) {
  program.config.Set(88, "no");
  const Screen& screen = Open(3);
  for (int row : {17, 18}) {
    EXPECT_EQ(screen.At(row, 24).attribute, MakeAttribute(8, 0)) << row;
    EXPECT_EQ(screen.At(row, 46).attribute, MakeAttribute(8, 0)) << row;
  }
  EXPECT_EQ(TextAt(screen, 17, 46, 10), "Tom Miller");
}

TEST_F(MenuBarTest, LongValuesAreCutAndNeverCrossTheBoxBorder) {
  program.config.Set(1, std::string(60, 'p'));   // Paths: room up to column 74
  program.config.Set(56, std::string(30, 's'));  // Sound-Setup titles: first 17
  program.config.Set(82, std::string(30, '2'));  // Sound-Setup values: up to column 76
  program.config.Set(31, std::string(60, 't'));  // Strings: first 45
  program.config.Set(2, std::string(40, 'n'));   // Paging: up to column 76
  program.config.Set(89, std::string(40, 'a'));  // Toggles lower part: up to column 76
  program.config.Set(6, "SOMETHING LONGER");     // Toggles upper part: up to column 54

  EXPECT_EQ(TextAt(Open(2), 4, 25, 51), std::string(50, 'P') + "\xB3");
  EXPECT_EQ(TextAt(Open(5), 8, 59, 18), std::string(17, 's') + " ");
  EXPECT_EQ(TextAt(Open(5), 5, 59, 19), std::string(18, '2') + "\xB3");
  EXPECT_EQ(TextAt(Open(6), 4, 28, 48), std::string(45, 't') + "  \xB3");
  EXPECT_EQ(TextAt(Open(4), 4, 56, 22), std::string(21, 'n') + "\xB3");
  EXPECT_EQ(TextAt(Open(3), 18, 46, 32), std::string(31, 'a') + "\xB3");
  EXPECT_EQ(TextAt(Open(3), 4, 46, 10), "SOMETHING\xB3");
}

TEST_F(MenuBarTest, SilentBellAndOddColoursShowAsTheSysOpWouldExpect) {
  struct Case {
    std::string silent_bell;
    std::string shown;
  };
  for (const Case& c :
       {Case{"n", "NO "}, Case{"N", "NO "}, Case{"Y", "YES"}, Case{"", "YES"}, Case{"x", "YES"}}) {
    program.config.Set(19, c.silent_bell);
    EXPECT_EQ(TextAt(Open(4), 11, 56, 3), c.shown) << c.silent_bell;
  }
  // A colour no menu can produce (only a hand-edited file holds one).
  for (const char* odd : {"0", "16", "abc", "", "7.5"}) {
    program.config.Set(10, odd);
    const Screen& screen = Open(3);
    EXPECT_EQ(screen.At(9, 46).character, '?') << odd;
    EXPECT_EQ(screen.At(9, 46).attribute, MakeAttribute(7, 0)) << odd;
  }
  program.config.Set(10, "15");
  EXPECT_EQ(Open(3).At(9, 46).attribute, MakeAttribute(15, 0));
}

// Enter on "Exit w/o Save" (the main loop runs the highlighted item), with the
// SysOp's file in the program's directory.
struct ExitItemCase {
  const char* name;
  bool changed;                   // a setting edited before
  std::vector<std::string> keys;  // typed after Enter
  bool asks;                      // "Save Changes ? (y/n)"
  bool saves;
  friend std::ostream& operator<<(std::ostream& out, const ExitItemCase& c) { return out << c.name; }
};

class ExitWithoutSaveItemTest : public GeneralMenuTest, public ::testing::WithParamInterface<ExitItemCase> {
 protected:
  ExitWithoutSaveItemTest() : GeneralMenuTest(6) {
    dir.WriteConfig(original);
    program.config_directory = dir.path();
  }

  const std::string original = JoinLines(DefaultLines());
  ConfigDir dir;
};

TEST_P(ExitWithoutSaveItemTest, EndsWithTheSignOffAskingOnlyAfterAChange) {
  const ExitItemCase& c = GetParam();
  if (c.changed) program.config.Set(2, "Sysop Sam");
  OpenMenuOnItem();
  TypeEach(c.keys);
  std::optional<ProgramEnd> end;
  try {
    program.menu_bar.Run(program);
  } catch (const ProgramEnd& e) {
    end = e;
  } catch (const ScriptEnded&) {}
  ASSERT_TRUE(end) << "the program did not end";
  EXPECT_EQ(end->status, 0);

  bool asked = false, saving = false;
  for (const Frame& frame : machine.frames()) {
    const std::string line = TextAt(ScreenOf(frame), 23, 1, 20);
    asked |= line == "Save Changes ? (y/n)";
    saving |= line == "saving changes ...  ";
  }
  EXPECT_EQ(asked, c.asks);
  EXPECT_EQ(machine.tones(), c.asks ? 34 : 0);  // the chirp before the question
  EXPECT_EQ(saving, c.saves);
  if (c.saves) {
    EXPECT_NE(dir.ReadConfig().find("\r\nSysop Sam\r\n"), std::string::npos);
  } else {
    EXPECT_EQ(dir.ReadConfig(), original);
  }
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
  // The sign-off on the cleared page.
  EXPECT_EQ(TextAt(screen(), 1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(TextAt(screen(), 2, 1, 37), "TWiNTALK v1.00  Configuration Utility");
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitWithoutSaveItemTest,
                         ::testing::Values(ExitItemCase{"UnchangedEndsAtOnce", false, {}, false, false},
                                           ExitItemCase{
                                               "ChangedAsksAndNoKeepsTheFile", true, {"n"}, true, false},
                                           ExitItemCase{"ChangedAsksAndYesSaves", true, {"y"}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
