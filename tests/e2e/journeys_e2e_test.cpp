// A SysOp's sessions from start to end on a real terminal: an edit in every
// menu and both user lists saved to the file byte for byte, leaving with and
// without changes, and a file too short to load.
#include <gtest/gtest.h>
#include <vterm.h>

#include <map>
#include <string>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr const char* kTerm = "xterm-256color";
constexpr bool kBright = false;  // 256 colours: bright colours as themselves

// "  Quite User #1 : " ... "  Quite User #10: " and the same for the black list.
std::string SlotLabel(const char* list, int slot) {
  return std::string("  ") + list + " User #" + std::to_string(slot) + (slot < 10 ? " : " : ": ");
}

// One user list: Enter on its General item, a name typed into a slot, Esc.
void NameInUserList(PtyTerminal& t, int general_item, const char* list, int slot, const std::string& name) {
  GoToItem(t, 1, general_item);
  const int row = 9 + slot;
  Press(t, VTERM_KEY_ENTER,
        Both(TextShown(10, 27, SlotLabel(list, 1), 15, 1, kBright),
             TextShown(9, 26, "\u2552\u2550", 1, 0, kBright)),
        "the list's box with slot 1 highlighted");
  for (int s = 2; s <= slot; ++s) {
    Press(t, VTERM_KEY_DOWN, TextShown(9 + s, 27, SlotLabel(list, s), 15, 1, kBright),
          "slot " + std::to_string(s) + " highlighted");
  }
  OpenField(t, row, 46, "", kBright);  // a free slot opens empty
  ReplaceInField(t, row, 46, 0, name, kBright,
                 Both(TextShown(row, 46, name, 15, 0, kBright), TextShown(row, 27, "  ", 15, 1, kBright)),
                 "the name in the list");
  Press(t, VTERM_KEY_ESCAPE, MenuAtFirstItem(1), "the General menu again");
}

TEST(SessionOnTerminal, AnEditInEveryMenuAndBothListsIsSavedByteForByte) {
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  const std::string& before = file.bytes;

  NameInUserList(t, 2, "Quite", 1, "J\u00f6rg Sysop");
  NameInUserList(t, 3, "Black", 2, "Lamer");

  // The SysOp's key password, stored in capitals; the box goes again.
  GoToItem(t, 1, 4);
  Press(t, VTERM_KEY_ENTER,
        Both(TextShown(5, 41, "SysOp-Pwd: ", 11, 0, kBright), TextShown(5, 52, "KVEX ", 15, 0, kBright)),
        "the password box");
  OpenField(t, 5, 52, "KVEX", kBright);
  ReplaceInField(t, 5, 52, 4, "secret", kBright,
                 Both(TextShown(5, 40, "\u2592\u2592\u2592\u2592", 8, 0, kBright), ItemLit(1, 4)),
                 "the password box gone, item 4 still highlighted");

  // Paths: a command line typed in small letters is kept in capitals.
  GoToMenu(t, 1, 2);
  GoToItem(t, 2, 3);
  OpenField(t, 6, 25, "C:\\RA\\RAMGR.EXE", kBright);
  ReplaceInField(t, 6, 25, 15, "c:\\bbs\\ed.exe", kBright,
                 TextShown(6, 25, "C:\\BBS\\ED.EXE ", 15, 0, kBright), "the F2 command line in capitals");

  // Toggles: Enter flips the name type.
  GoToMenu(t, 2, 3);
  Press(t, VTERM_KEY_ENTER, TextShown(4, 46, "HANDLE  ", 15, 0, kBright), "HANDLE after Enter");

  // Paging: a page duration out of range rings the bell and becomes 23; then 7.
  GoToMenu(t, 3, 4);
  GoToItem(t, 4, 6);
  OpenField(t, 9, 56, "23", kBright);
  const int bells = t.Bells();
  ReplaceInField(t, 9, 56, 2, "99", kBright, TextShown(9, 56, "23 ", 15, 0, kBright), "23 for 99");
  EXPECT_EQ(t.Bells(), bells + 1);
  OpenField(t, 9, 56, "23", kBright);
  ReplaceInField(t, 9, 56, 2, "7", kBright, TextShown(9, 56, "7 ", 15, 0, kBright), "the duration 7");

  // Sound-Setup: the card's port.
  GoToMenu(t, 4, 5);
  GoToItem(t, 5, 2);
  OpenField(t, 5, 59, "220", kBright);
  ReplaceInField(t, 5, 59, 3, "330", kBright, TextShown(5, 59, "330", 15, 0, kBright), "the port 330");

  // Strings: the greeting, with its placeholders as typed.
  GoToMenu(t, 5, 6);
  GoToItem(t, 6, 6);
  OpenField(t, 9, 28, "Hi %, What's up, there ?", kBright);
  ReplaceInField(t, 9, 28, 24, "Hello @ (#), %!", kBright,
                 TextShown(9, 28, "Hello @ (#), %! ", 15, 0, kBright), "the new greeting");

  // Save & Exit.
  GoToMenu(t, 6, 1);
  GoToItem(t, 1, 5);
  t.SendKey(VTERM_KEY_ENTER);
  t.WaitFor(TextShown(23, 1, "saving changes ...", 15, 1, kBright), "saving changes ...");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(TerminalHandedBack(t));

  const std::map<int, std::string> edits = {
      {20, "J\x94rg Sysop"}, {41, "Lamer"}, {39, "SECRET"}, {77, "C:\\BBS\\ED.EXE"},
      {6, "HANDLE"},         {8, "7"},      {82, "330"},    {30, "Hello @ (#), %!"},
  };
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, edits));
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}));
}

struct LeavingCase {
  const char* name;
  bool edit;           // the SysOp's name changed before Esc
  const char* answer;  // to "Save Changes ? (y/n)"
  bool saved;
  // Esc as typed: the key itself, or Ctrl-C or Ctrl-\, which are Esc here.
  const char* esc = "\x1b";
};
void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }

class LeavingOnTerminal : public testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingOnTerminal, EscAsksOnlyAfterAChangeAndWritesOnlyOnYes) {
  const LeavingCase& c = GetParam();
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  const std::string& before = file.bytes;
  const FileStamp& stamp = file.stamp;

  if (c.edit) {
    OpenSysOpNameField(t, kBright);
    ReplaceInField(t, 4, 56, 9, "Sysop Sam", kBright, TextShown(4, 56, "Sysop Sam", 15, 0, kBright),
                   "the new name");
  }
  t.Send(c.esc);
  if (c.answer != nullptr) {
    const std::string question = "Save Changes ? (y/n)" + std::string(35, ' ');
    t.WaitForIdle(TextShown(23, 1, question, 15, 1, kBright), "the question");
    // Only y and n answer it.
    t.SendKey(VTERM_KEY_ENTER);
    t.Send(c.esc);
    t.Send("x");
    t.WaitForIdle(TextShown(23, 1, question, 15, 1, kBright), "the question still there");
    t.Send(c.answer);
  }
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(TerminalHandedBack(t));
  if (c.saved) {
    EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Sysop Sam"}}));
  } else {
    EXPECT_EQ(installation.ReadConfig(), before);
    EXPECT_TRUE(installation.ConfigStamp() == stamp) << "the file was rewritten";
  }
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeavingOnTerminal,
    testing::Values(LeavingCase{"Unchanged", false, nullptr, false},
                    LeavingCase{"ChangedAnsweredNo", true, "n", false},
                    LeavingCase{"ChangedAnsweredYes", true, "y", true},
                    LeavingCase{"CtrlCUnchanged", false, nullptr, false, "\x03"},
                    LeavingCase{"CtrlCChangedAnsweredNo", true, "n", false, "\x03"},
                    LeavingCase{"CtrlCChangedAnsweredYes", true, "y", true, "\x03"},
                    LeavingCase{"CtrlBackslashChangedAnsweredNo", true, "n", false, "\x1c"},
                    LeavingCase{"CtrlBackslashChangedAnsweredYes", true, "y", true, "\x1c"}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

// A file that ends early is reported where the SysOp sees it, the terminal
// handed back and the file left alone.
TEST(SessionOnTerminal, ShortFileIsReportedAndLeftAlone) {
  Installation installation;
  installation.WriteDefaultConfig();
  const std::string first_50 = ConfigWith(installation.ReadConfig(), {}, 50);
  installation.WriteConfig(first_50);
  const FileStamp stamp = installation.ConfigStamp();

  PtyTerminal t;
  t.Start(installation.LaunchOn(kTerm));
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status);
  // Both lines of the report from column 1, the second one wrapped as long as the path makes it.
  const std::string first_line = "Eingabe nach Dateiende";
  const std::string report = first_line +
                             std::string(static_cast<std::size_t>(t.cols()) - first_line.size(), ' ') +
                             installation.config_path().string() +
                             ": line 51 is missing; the file ends after 50 complete lines (100 are needed).";
  EXPECT_NE(ScreenText(t).find(report), std::string::npos) << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation.ReadConfig(), first_50);
  EXPECT_TRUE(installation.ConfigStamp() == stamp) << "the file was rewritten";
}

}  // namespace
}  // namespace tw::e2e
