// Start-up and leaving as a SysOp sees them on a real terminal: the background
// screen with its menu bar, Esc, and the sign-off lines left behind.
#include <gtest/gtest.h>
#include <vterm.h>

#include <chrono>

#include "installation.h"
#include "pty_terminal.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

using namespace std::chrono_literals;

class StartupOnTerminal : public testing::TestWithParam<TerminalCase> {
 protected:
  bool bright() const { return GetParam().bold_is_bright; }
  Installation installation_;
  PtyTerminal terminal_;
};

TEST_P(StartupOnTerminal, ShowsTheBackgroundAndSignsOffOnEsc) {
  installation_.WriteDefaultConfig();
  terminal_.Start(installation_.LaunchOn(GetParam().term));
  PtyTerminal& t = terminal_;

  t.WaitFor(MenuBarShown, "the menu bar on row 1");
  t.WaitFor(GeneralMenuReady, "the General menu open at its first item");

  // Menu bar: white on blue, the open General title white on cyan.
  EXPECT_TRUE(ShowsText(t, 1, 1, kMenuBar.substr(0, 4), 15, 1, bright()));
  EXPECT_TRUE(ShowsText(t, 1, 5, U"General", 15, 3, bright()));
  EXPECT_TRUE(ShowsText(t, 1, 12, kMenuBar.substr(11), 15, 1, bright()));
  // Backdrop above and below the open box, and beside the logo.
  EXPECT_TRUE(ShowsRun(t, 2, 1, 80, U'\u2592', 8, 0, bright()));
  for (int row = 14; row <= 22; ++row) EXPECT_TRUE(ShowsRun(t, row, 1, 80, U'\u2592', 8, 0, bright()));
  for (int row = 10; row <= 13; ++row) EXPECT_TRUE(ShowsRun(t, row, 71, 10, U'\u2592', 8, 0, bright()));
  // The logo is single-line box drawing and blanks, never raw code page bytes.
  const std::u32string logo_glyphs = U" \u2502\u2524\u2510\u2514\u2534\u252C\u251C\u2500\u2518\u250C";
  int box_cells = 0;
  for (int row = 10; row <= 13; ++row) {
    for (int col = 29; col <= 70; ++col) {
      const char32_t glyph = t.CellAt(row, col).glyph;
      EXPECT_NE(logo_glyphs.find(glyph), std::u32string::npos)
          << "row " << row << ", column " << col << ": U+" << std::hex << static_cast<unsigned long>(glyph);
      box_cells += glyph != U' ';
    }
  }
  EXPECT_GT(box_cells, 20) << t.Dump();
  // Row 23: the first help line on the blue strip, the credit in light blue.
  EXPECT_TRUE(ShowsText(t, 23, 1, U"Information about the Software", 15, 1, bright()));
  EXPECT_TRUE(ShowsRun(t, 23, 31, 29, U' ', 15, 1, bright()));
  int credit_glyphs = 0;
  for (int col = 60; col <= 80; ++col) {
    const Cell cell = t.CellAt(23, col);
    EXPECT_EQ(PcColour(cell.bg), 1) << "row 23, column " << col << "\n" << t.Dump();
    if (cell.glyph == U' ') continue;
    ++credit_glyphs;
    EXPECT_EQ(SeenForeground(cell, bright()), 9) << "row 23, column " << col << "\n" << t.Dump();
  }
  EXPECT_GT(credit_glyphs, 5) << t.Dump();
  EXPECT_TRUE(RowsBlank(t, 24, 25));
  EXPECT_FALSE(t.CursorState().visible);
  EXPECT_EQ(t.AltScreen(), GetParam().alt_screen);

  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();

  EXPECT_TRUE(RowsBlank(t, 1, 1));
  EXPECT_TRUE(ShowsText(t, 2, 1, U"TWiNTALK v1.00", 11, -1, bright()));
  EXPECT_TRUE(ShowsText(t, 2, 15, U"  Configuration Utility", 9, -1, bright()));
  EXPECT_EQ(t.Text(2, 38, 43), std::string(43, ' '));
  int signoff_credit_glyphs = 0;
  for (int col = 1; col <= 80; ++col) {
    const Cell cell = t.CellAt(3, col);
    if (cell.glyph == U' ') continue;
    ++signoff_credit_glyphs;
    EXPECT_EQ(SeenForeground(cell, bright()), 7) << "row 3, column " << col << "\n" << t.Dump();
  }
  EXPECT_GT(signoff_credit_glyphs, 5) << t.Dump();
  EXPECT_TRUE(RowsBlank(t, 4, 25));
  // The terminal is handed back as it was: normal screen, cursor shown.
  EXPECT_EQ(t.CursorState().row, 6);
  EXPECT_EQ(t.CursorState().col, 1);
  EXPECT_TRUE(t.CursorState().visible);
  EXPECT_FALSE(t.AltScreen());
}

INSTANTIATE_TEST_SUITE_P(Terminals, StartupOnTerminal, testing::ValuesIn(kTerminals), TerminalName);

class Startup : public testing::Test {
 protected:
  Installation installation_;
  PtyTerminal terminal_;
};

// Started from a script or a pipe, the program says why it cannot run and
// leaves the terminal alone.
TEST_F(Startup, StdinNotATerminalEndsAtOnceWithAMessage) {
  installation_.WriteDefaultConfig();
  Launch launch = installation_.LaunchOn("xterm-256color");
  launch.stdin_is_terminal = false;
  launch.capture_stderr = true;
  terminal_.Start(launch);
  const ExitStatus status = terminal_.WaitForExit(1s);
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status);
  EXPECT_EQ(terminal_.StderrText(),
            "twconfig: standard input is not a terminal; run twconfig from a terminal, it is a full-screen "
            "program\n");
  EXPECT_EQ(terminal_.BytesReceived(), 0u) << terminal_.Dump();
}

// Without a file the SysOp is told where it was looked for, and nothing is
// written unasked.
TEST_F(Startup, MissingConfigurationSaysWhereItLooked) {
  terminal_.Start(installation_.LaunchOn("xterm-256color"));
  PtyTerminal& t = terminal_;
  const std::string looked_in = "No Config-File found in " + installation_.directory().string();
  t.WaitForIdle([](const PtyTerminal& s) { return s.Text(13, 9, 24) == "Create a new one ? (y/n)"; },
                "the question whether to create a new file");
  EXPECT_EQ(t.Text(11, 9, static_cast<int>(looked_in.size())), looked_in) << t.Dump();
  EXPECT_FALSE(std::filesystem::exists(installation_.config_path()));
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsText(t, 2, 1, U"TWiNTALK v1.00", 11, -1, false));
  EXPECT_FALSE(std::filesystem::exists(installation_.config_path()));
}

// A file of an old layout gets the error screen, which stays readable after
// the program ended; the file itself is left as it was.
TEST_F(Startup, WrongMarkerOnLine100LeavesTheErrorScreen) {
  installation_.WriteDefaultConfig();
  std::string content = installation_.ReadConfig();
  const std::string marker_line = "\r\n\x01\r\n";  // end of line 99, line 100
  const std::size_t at = content.find(marker_line);
  ASSERT_NE(at, std::string::npos);
  content[at + 2] = 'X';
  installation_.WriteConfig(content);

  terminal_.Start(installation_.LaunchOn("xterm-256color"));
  PtyTerminal& t = terminal_;
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status);

  EXPECT_TRUE(ShowsText(t, 1, 1, U"Error reading TWINTALK-Configuration-File.  ABORTING!", 12, -1, false));
  EXPECT_TRUE(RowsBlank(t, 2, 2));
  EXPECT_TRUE(ShowsText(t, 3, 1, U"Note: ", 14, -1, false));
  EXPECT_TRUE(ShowsText(t, 3, 7, U"If you are running an old Version of TWiNTALK (v0.81) you'll have to", 15,
                        -1, false));
  EXPECT_TRUE(
      ShowsText(t, 4, 1, U"      reconfigure the Software. Delete your old Config-File now!", 15, -1, false));
  EXPECT_TRUE(RowsBlank(t, 5, 25));
  EXPECT_EQ(t.CursorState().row, 8);
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation_.ReadConfig(), content);
}

}  // namespace
}  // namespace tw::e2e
