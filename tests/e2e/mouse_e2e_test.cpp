// The mouse on the terminal: switched on where the terminal has one (in the
// SGR form where it has that), given back to the terminal for a stop and at
// the end, and left alone altogether with TWCONFIG_MOUSE=0; clicks and the
// wheel reach the menus as the terminal reports them.
#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

#include <string>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr bool kBright = false;
// xterm-256color's XM, for clicks (1000) in the SGR form (1006).
const std::string kMouseOn = "\x1b[?1006;1000h";
const std::string kMouseOff = "\x1b[?1006;1000l";

// A click as an X10 terminal reports it: 32 plus the button, column and row.
std::string X10Click(int row, int col) {
  return std::string("\x1b[M") + static_cast<char>(32) + static_cast<char>(32 + col) +
         static_cast<char>(32 + row);
}

void Leave(PtyTerminal& t) {
  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
}

TEST(MouseOnTerminal, ClicksAndTheWheelWorkAsTheirKeysAndTheMouseIsGivenBackAtTheEnd) {
  Installation installation;
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.record_output = true;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, launch);
  EXPECT_TRUE(t.MouseReported());
  EXPECT_NE(t.Output().find(kMouseOn), std::string::npos);

  t.Click(1, 43);
  t.WaitForIdle(MenuAtFirstItem(4), "the Paging menu after a click on its title");
  t.Click(1, 18, true);  // Shift: the terminal's own selection, no click of ours
  t.WaitForIdle(MenuAtFirstItem(4), "still the Paging menu after Shift+click");
  t.Wheel(12, 40, false);
  t.WaitForIdle(ItemLit(4, 2), "item 2 after the wheel down");
  t.Wheel(3, 3, true);
  t.WaitForIdle(ItemLit(4, 1), "item 1 after the wheel up");
  t.Wheel(3, 3, true);
  t.WaitForIdle(ItemLit(4, 17), "item 17, the last, after the wheel up again");
  t.Click(4, 70);
  t.WaitForIdle(FieldHolds(4, 56, "Night Owl", kBright), "the SysOp's name in its field after a click on it");
  t.Click(5, 40);  // in a field a click does nothing
  Type(t, "!", FieldHolds(4, 56, "Night Owl!", kBright), "the ! typed after the click");
  Press(t, VTERM_KEY_ENTER, TextShown(4, 56, "Night Owl! ", 15, 0, kBright), "the name kept");

  t.Click(1, 5);
  t.WaitForIdle(MenuAtFirstItem(1), "the General menu after a click on its title");
  t.Click(8, 10);  // Save & Exit
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(file.bytes, {{2, "Night Owl!"}}));
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_GT(t.Output().rfind(kMouseOff), t.Output().rfind(kMouseOn));
}

// Ctrl-Z: the shell gets a terminal that does not report the mouse; after fg
// the program has it again.
TEST(MouseOnTerminal, StoppedTheShellHasTheMouseAndContinuedTheProgramHasItAgain) {
  Installation installation;
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.job_control = true;
  PtyTerminal t;
  StartOnDefaults(installation, t, launch);
  ASSERT_TRUE(t.MouseReported());

  t.Signal(SIGTSTP);
  t.WaitForActivity(ProgramActivity::kStopped, "the stop");
  t.WaitFor([](const PtyTerminal& s) { return !s.AltScreen(); }, "the normal screen while stopped");
  EXPECT_TRUE(TerminalHandedBack(t));

  t.Signal(SIGCONT);
  t.WaitForIdle(Both(GeneralMenuReady, [](const PtyTerminal& s) { return s.MouseReported(); }),
                "the menus and the mouse back after fg");
  t.Click(1, 19);
  t.WaitForIdle(MenuAtFirstItem(2), "the Paths menu after a click on its title");
  // Not the whole of TerminalHandedBack: libvterm restores the cursor's
  // visibility of the moment the program came back with the normal screen.
  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_FALSE(t.MouseReported());
}

// The Linux console has X10 reports only (through gpm): taken as the SGR ones.
TEST(MouseOnTerminal, TheLinuxConsolesX10ReportsAreTaken) {
  Installation installation;
  PtyTerminal t;
  StartOnDefaults(installation, t, installation.LaunchOn("linux"));
  EXPECT_TRUE(t.MouseReported());
  Type(t, X10Click(1, 30), MenuAtFirstItem(3), "the Toggles menu after a click on its title");
  Type(t, X10Click(5, 30), TextShown(5, 46, "OFF", 15, 0, true), "Cap-Lamp switched off after a click");
  t.SendKey(VTERM_KEY_ESCAPE);
  t.WaitForIdle(TextShown(23, 1, "Save Changes ? (y/n)", 15, 1, true), "the question on leaving");
  t.Send(X10Click(23, 3) + "n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
}

// Where the terminal has no mouse, or the SysOp keeps it for the terminal,
// nothing is switched on, and reports arriving all the same do nothing.
TEST(MouseOnTerminal, NoMouseWithoutOneOrWithTwconfigMouse0) {
  struct Case {
    const char* term;
    const char* setting;  // TWCONFIG_MOUSE
  };
  for (const Case& c : {Case{"xterm-256color", "0"}, Case{"vt100", nullptr}}) {
    SCOPED_TRACE(c.term);
    Installation installation;
    installation.WriteDefaultConfig();
    Launch launch = installation.LaunchOn(c.term);
    if (c.setting != nullptr) launch.env["TWCONFIG_MOUSE"] = c.setting;
    launch.record_output = true;
    PtyTerminal t;
    t.Start(launch);
    const auto general = [](const PtyTerminal& s) {
      return s.Text(23, 1, 30) == "Information about the Software";
    };
    t.WaitForIdle(general, "the General menu");
    t.Send("\x1b[<0;19;1M" + X10Click(1, 19));
    t.WaitForIdle(general, "still the General menu after two clicks on Paths");
    EXPECT_FALSE(t.MouseReported());
    EXPECT_EQ(t.Output().find("\x1b[?1000"), std::string::npos);
    Leave(t);
  }
}

}  // namespace
}  // namespace tw::e2e
