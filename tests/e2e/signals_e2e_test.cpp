// Signals as a SysOp's session meets them: killed, hung up or interrupted by
// another program in a menu or in the middle of typing, the program hands the
// terminal back as it found it and leaves the file alone; stopped with Ctrl-Z,
// it gives the shell a normal terminal and comes back whole. Ctrl-C and
// Ctrl-\, signals elsewhere, are keys here: Esc.
#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr const char* kTerm = "xterm-256color";
constexpr bool kBright = false;

struct SignalCase {
  const char* name;
  int signal;
  bool in_field;  // typing into the SysOp's name, else in the General menu
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalOnTerminal : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalOnTerminal, EndsWithTheTerminalHandedBackAndTheFileUntouched) {
  const SignalCase& c = GetParam();
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  const std::string& before = file.bytes;
  const FileStamp& stamp = file.stamp;
  if (c.in_field) {
    OpenSysOpNameField(t, kBright);
    Type(t, "abc", FieldHolds(4, 56, "Night Owlabc", kBright), "abc typed");
  }

  t.Signal(c.signal);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 128 + c.signal) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_NE(ScreenText(t).find(std::string("twconfig: ended by SIG") + sigabbrev_np(c.signal)),
            std::string::npos)
      << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), before);
  EXPECT_TRUE(installation.ConfigStamp() == stamp) << "the file was rewritten";
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalOnTerminal,
    testing::Values(SignalCase{"TermInMenu", SIGTERM, false}, SignalCase{"TermInField", SIGTERM, true},
                    SignalCase{"HangUpInMenu", SIGHUP, false}, SignalCase{"HangUpInField", SIGHUP, true},
                    SignalCase{"InterruptInMenu", SIGINT, false},
                    SignalCase{"InterruptInField", SIGINT, true}, SignalCase{"QuitInField", SIGQUIT, true}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

struct FieldKeyCase {
  const char* name;
  std::string typed;  // into the SysOp's name, waited for
  std::string then;   // one write
};
void PrintTo(const FieldKeyCase& c, std::ostream* out) { *out << c.name; }

class SignalKeyInField : public testing::TestWithParam<FieldKeyCase> {};

// In a field the terminal's interrupt and quit characters close it as Esc
// does, also from the middle of a paste: the typing is dropped, the setting
// kept, and the program goes on.
TEST_P(SignalKeyInField, ClosesTheFieldAsEscAndTheProgramGoesOn) {
  const FieldKeyCase& c = GetParam();
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  ASSERT_EQ(t.InitialModes().c_cc[VINTR], 0x03);
  ASSERT_EQ(t.InitialModes().c_cc[VQUIT], 0x1c);
  OpenSysOpNameField(t, kBright);
  if (!c.typed.empty()) Type(t, c.typed, FieldHolds(4, 56, "Night Owl" + c.typed, kBright), "typed");

  Type(t, c.then,
       Both(Both([](const PtyTerminal& s) { return !s.CursorState().visible; }, ItemLit(4, 1)),
            TextShown(4, 56, "Night Owl ", 15, 0, kBright)),
       "the field closed, the name as it was");
  ASSERT_TRUE(t.running());
  t.SendKey(VTERM_KEY_ESCAPE);  // nothing changed: no question
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation.ReadConfig(), file.bytes);
  EXPECT_TRUE(installation.ConfigStamp() == file.stamp) << "the file was rewritten";
}

INSTANTIATE_TEST_SUITE_P(Keys, SignalKeyInField,
                         testing::Values(FieldKeyCase{"CtrlC", "abc", "\x03"},
                                         FieldKeyCase{"CtrlBackslash", "abc", "\x1c"},
                                         FieldKeyCase{"CtrlCInAPaste", "", "Sam\x03xyz"}),
                         [](const testing::TestParamInfo<FieldKeyCase>& info) { return info.param.name; });

// Ctrl-Z while typing: the shell gets the terminal in its normal modes; after
// fg the page and the field come back exactly, and typing goes on.
TEST(StopOnTerminal, StoppedTheShellHasANormalTerminalAndContinuedEverythingComesBack) {
  Installation installation;
  Launch launch = installation.LaunchOn(kTerm);
  launch.job_control = true;
  PtyTerminal t;
  StartOnDefaults(installation, t, launch);
  OpenSysOpNameField(t, kBright);
  Type(t, "abc", FieldHolds(4, 56, "Night Owlabc", kBright), "abc typed");
  const std::vector<Cell> page = AllCells(t);

  t.Signal(SIGTSTP);
  t.WaitForActivity(ProgramActivity::kStopped, "the stop");
  t.WaitFor([](const PtyTerminal& s) { return !s.AltScreen(); }, "the normal screen while stopped");
  EXPECT_TRUE(TerminalHandedBack(t));

  t.Signal(SIGCONT);
  t.WaitForIdle(Both([&](const PtyTerminal& s) { return s.AltScreen() && AllCells(s) == page; },
                     FieldHolds(4, 56, "Night Owlabc", kBright)),
                "the page and the field with its cursor as they were");
  Type(t, "d", FieldHolds(4, 56, "Night Owlabcd", kBright), "typing goes on");
  Press(t, VTERM_KEY_ENTER, TextShown(4, 56, "Night Owlabcd", 15, 0, kBright), "the name kept");
  // Back in the program's modes, where Ctrl-C is Esc again.
  t.Send("\x03");
  t.WaitForIdle(TextShown(23, 1, "Save Changes ? (y/n)", 15, 1, kBright), "the question");
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
}

}  // namespace
}  // namespace tw::e2e
