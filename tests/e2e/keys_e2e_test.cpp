// Keys as each terminal sends them: arrows move between menus; keys the menus
// do not use, and escape sequences the terminal type does not know, change
// nothing and are never taken for Esc.
#include <gtest/gtest.h>
#include <vterm.h>

#include <vector>

#include "installation.h"
#include "pty_terminal.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

class KeysOnTerminal : public testing::TestWithParam<TerminalCase> {
 protected:
  Installation installation_;
  PtyTerminal terminal_;
};

TEST_P(KeysOnTerminal, IgnoredKeysAndUnknownSequencesChangeNothing) {
  installation_.WriteDefaultConfig();
  terminal_.Start(installation_.LaunchOn(GetParam().term));
  PtyTerminal& t = terminal_;
  t.WaitFor(GeneralMenuReady, "the General menu");
  const std::vector<Cell> general_open = AllCells(t);

  t.SendKey(VTERM_KEY_RIGHT);
  t.WaitFor(
      [](const PtyTerminal& s) {
        return MenuOpen(s, 2) && s.Text(23, 1, 29) == "Path to the Door.Sys Dropfile";
      },
      "the Paths menu after Right");

  t.SendKey(VTERM_KEY_FUNCTION(5));
  t.SendKey(VTERM_KEY_HOME);
  t.Send("\x1b[99~");  // no terminal sends this
  t.Send("x");
  t.SendKey(VTERM_KEY_LEFT);
  t.WaitFor([&](const PtyTerminal& s) { return AllCells(s) == general_open; },
            "the General menu after Left, every cell as at start-up");

  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnTerminal, testing::ValuesIn(kTerminals), TerminalName);

}  // namespace
}  // namespace tw::e2e
