// twconfig.exe under wine, end to end: the menus, an edit saved byte for
// byte, Ctrl-J in a field, the new-file dialog, and the General menu cell for
// cell as the Unix build shows it on the same file.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "program_screen.h"
#include "screen_assertions.h"
#include "wine_console.h"

namespace tw::e2e {
namespace {

// Passed to the screen checks as kBoldIsBright is in TypeIntoField: wine's console sends bright
// colours as themselves, so bold is not to be read as bright.
constexpr bool kBright = false;

// Expects a normal exit with code 0. A failure is recorded with the screen's contents but does not
// stop the caller, so its checks on the files still run.
ExitStatus AwaitEnd(PtyTerminal& t) {
  const ExitStatus status = t.WaitForExit(std::chrono::seconds(30));
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  return status;
}

TEST(WineConsole, EveryMenuOpensAndCtrlCLeavesAnUnchangedFileAsItWas) {
  Installation installation = WineInstallation();
  PtyTerminal t;
  const std::string before = StartOnDefaultsUnderWine(installation, t);
  // Step is handed over as the way to press a key, so every move waits for its screen before the
  // next key is sent.
  GoToMenu(t, 1, 6, Step);
  // Strings is the last of the six menus, so Right goes round to the first, and Left from there
  // comes back to 6.
  Step(t, VTERM_KEY_RIGHT, MenuAtFirstItem(1), "the General menu again after Strings");
  Step(t, VTERM_KEY_LEFT, MenuAtFirstItem(6), "Left from General wraps to Strings");
  // Ctrl-C is a key in the console too, and means Esc: nothing was changed, so
  // the program leaves without asking.
  t.Send("\x03");
  AwaitEnd(t);
  EXPECT_TRUE(ShowsSignOff(t, kBright)) << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), before);
  // The whole listing is compared, so a temporary file or any other leftover beside the program
  // would fail the test.
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig.exe"}));
}

TEST(WineConsole, AnEditIsSavedByteForByteBySaveAndExitARefusedValueIsNot) {
  Installation installation = WineInstallation();
  PtyTerminal t;
  const std::string before = StartOnDefaultsUnderWine(installation, t);

  GoToMenu(t, 1, 4, Step);
  Step(t, VTERM_KEY_ENTER, FieldHolds(4, 56, "Night Owl", kBright), "the SysOp's name in its field");
  // The names differ from the first letter on, so this takes nine Backspaces and then eight
  // characters, each awaited on the screen.
  TypeIntoField(t, 4, 56, "Night Owl", "Wine Öwl");
  // The blank after the name is part of the check: the old name was nine characters long and the
  // new one is eight, so the last cell must have been cleared.
  Step(t, VTERM_KEY_ENTER, Both(TextShown(4, 56, "Wine Öwl ", 15, 0, kBright), ItemLit(4, 1)),
       "the new name in the menu");

  // The field opens with its eleven rising tones, through Beep, which wine
  // sounds as the terminal's bell. A page duration out of range stays 23.
  GoToItem(t, 4, 6, Step);
  // Read before Enter, since the tones sound while the field opens; a count taken later could
  // already include some of them.
  const int bells = t.Bells();
  Step(t, VTERM_KEY_ENTER, FieldHolds(9, 56, "23", kBright), "the page duration in its field");
  // Typing waits for the last tone, because a key sent while the field is still opening may be
  // dropped.
  t.WaitFor([bells](const PtyTerminal& s) { return s.Bells() == bells + 11; }, "the eleven tones");
  TypeIntoField(t, 9, 56, "23", "99");
  // Enter on 99 closes the field and brings 23 back. The comparison of the saved file below allows
  // for the changed name alone, so a stored 99 would show up there too.
  Step(t, VTERM_KEY_ENTER, Both(TextShown(9, 56, "23 ", 15, 0, kBright), ItemLit(4, 6)), "23 again for 99");

  GoToMenu(t, 4, 1, Step);
  GoToItem(t, 1, 5, Step);
  // Sent without Step because no further screen is expected: the program saves and ends, and
  // AwaitEnd does the waiting.
  t.SendKey(VTERM_KEY_ENTER);
  AwaitEnd(t);
  EXPECT_TRUE(ShowsSignOff(t, kBright)) << t.Dump();
  // CP437, as the door reads it: Ö is 0x99.
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Wine \x99wl"}}));
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig.exe"}));
}

// Ctrl-J reaches the console as Enter carrying a line feed; the field takes
// it as the line feed, which no value may hold, and stays open, as on Linux.
TEST(WineConsole, CtrlJInAFieldIsNoKeyAndLeavesItOpen) {
  Installation installation = WineInstallation();
  PtyTerminal t;
  const std::string before = StartOnDefaultsUnderWine(installation, t);
  GoToMenu(t, 1, 4, Step);
  Step(t, VTERM_KEY_ENTER, FieldHolds(4, 56, "Night Owl", kBright), "the SysOp's name in its field");
  TypeIntoField(t, 4, 56, "Night Owl", "Night Owlx");
  Step(t, "\ny", FieldHolds(4, 56, "Night Owlxy", kBright), "the field still open after Ctrl-J");
  Step(t, VTERM_KEY_ESCAPE, Both(TextShown(4, 56, "Night Owl ", 15, 0, kBright), ItemLit(4, 1)),
       "the name as it was, the field given up");
  t.SendKey(VTERM_KEY_ESCAPE);
  AwaitEnd(t);
  EXPECT_EQ(installation.ReadConfig(), before);
}

// Compares exactly the 24 characters of the question, starting at row 13, column 9.
bool AsksForANewFile(const PtyTerminal& t) { return t.Text(13, 9, 24) == "Create a new one ? (y/n)"; }

TEST(WineConsole, WithoutAFileYesMakesOneWithTheDefaultsOfTheUnixBuild) {
  Installation installation = WineInstallation();
  PtyTerminal t;
  t.Start(WineLaunch(installation));
  // The limit is a full minute because it includes the time wine itself needs to start.
  t.WaitFor(AsksForANewFile, "the question for a new file", std::chrono::seconds(60));
  // Nothing may be written while the question is still open.
  EXPECT_FALSE(std::filesystem::exists(installation.config_path()));
  t.Send("y");
  AwaitGeneralMenuUnderWine(t);

  // This installation is never started; it only supplies the default file to compare with.
  Installation unix_build;
  unix_build.WriteDefaultConfig();
  EXPECT_EQ(installation.ReadConfig(), unix_build.ReadConfig());

  t.SendKey(VTERM_KEY_ESCAPE);
  AwaitEnd(t);
  // Compared a second time, since leaving with Esc must not alter the file just made.
  EXPECT_EQ(installation.ReadConfig(), unix_build.ReadConfig());
}

TEST(WineConsole, WithoutAFileNoLeavesAndWritesNothing) {
  Installation installation = WineInstallation();
  PtyTerminal t;
  t.Start(WineLaunch(installation));
  t.WaitFor(AsksForANewFile, "the question for a new file", std::chrono::seconds(60));
  t.Send("n");
  AwaitEnd(t);
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"twconfig.exe"}));
}

TEST(WineConsole, AFileCutShortIsReportedInTheConsoleAndLeftAlone) {
  Installation installation = WineInstallation();
  installation.WriteDefaultConfig();
  const std::string first_50 = ConfigWith(installation.ReadConfig(), {}, 50);
  installation.WriteConfig(first_50);
  PtyTerminal t;
  t.Start(WineLaunch(installation));
  const ExitStatus status = t.WaitForExit(std::chrono::seconds(60));
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status) << "\n" << t.Dump();
  // The report follows in the console, from the first column, naming the
  // file as Windows does.
  std::string windows_path = "Z:" + installation.config_path().string();
  // Wine shows the Unix root as drive Z:, so /tmp/a/TWINTALK.CFG is reported as
  // Z:\tmp\a\TWINTALK.CFG.
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  const std::string first_line = "Eingabe nach Dateiende";
  // The first line is 22 characters long, so 58 blanks fill the row and the path has to begin in
  // the first column of the next. The search expects the rows to follow one another without line
  // breaks, which also lets a long path wrap.
  const std::string report = first_line + std::string(80 - first_line.size(), ' ') + windows_path +
                             ": line 51 is missing; the file ends after";
  EXPECT_NE(ScreenText(t).find(report), std::string::npos) << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), first_50);
}

TEST(WineConsole, WithoutAConsoleForInputTheMenusSayWhyAndTouchNothing) {
  Installation installation = WineInstallation();
  installation.WriteDefaultConfig();
  const std::string before = installation.ReadConfig();
  Launch launch = WineLaunch(installation);
  // Only the input is taken away from the terminal. Error output is captured separately so that
  // the message can be compared in full, without the screen around it.
  launch.stdin_is_terminal = false;
  launch.capture_stderr = true;
  PtyTerminal t;
  t.Start(launch);
  const ExitStatus status = t.WaitForExit(std::chrono::seconds(60));
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status);
  EXPECT_EQ(
      t.StderrText(),
      "twconfig: standard input is not a console; run twconfig in a console window, it is a full-screen "
      "program\n");
  EXPECT_EQ(installation.ReadConfig(), before);
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig.exe"}));
}

TEST(WineConsole, TheGeneralMenuShowsTheSameCellsAndColoursAsTheUnixBuild) {
  Installation windows_build = WineInstallation();
  windows_build.WriteDefaultConfig();
  Installation unix_build;
  // Both builds read the same bytes, so a differing cell can only come from how the screen is
  // drawn.
  unix_build.WriteConfig(windows_build.ReadConfig());

  PtyTerminal on_wine;
  on_wine.Start(WineLaunch(windows_build));
  AwaitGeneralMenuUnderWine(on_wine);
  PtyTerminal on_unix;
  on_unix.Start(unix_build.LaunchOn("xterm-256color"));
  AwaitGeneralMenu(on_unix);

  int differences = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell windows = on_wine.CellAt(row, col), unix = on_unix.CellAt(row, col);
      // The background is compared in every cell, but the foreground only where a glyph is
      // visible, since a blank shows none of it.
      const bool same = windows.glyph == unix.glyph && PcColour(windows.bg) == PcColour(unix.bg) &&
                        (windows.glyph == U' ' || PcColour(windows.fg) == PcColour(unix.fg));
      // The count goes up only for cells that differ, and the first ten are described. A wholly
      // wrong screen thus gives ten messages instead of 2000, while the total is still checked at
      // the end.
      if (!same && ++differences <= 10) {
        // std::hex stays in force on the stream, so std::dec has to come before the colour
        // numbers. A colour for which PcColour has no value is printed as -1.
        ADD_FAILURE() << "row " << row << " column " << col << ": U+" << std::hex << int(windows.glyph)
                      << " in " << std::dec << PcColour(windows.fg).value_or(-1) << " on "
                      << PcColour(windows.bg).value_or(-1) << " under wine, U+" << std::hex << int(unix.glyph)
                      << " in " << std::dec << PcColour(unix.fg).value_or(-1) << " on "
                      << PcColour(unix.bg).value_or(-1) << " on Unix";
      }
    }
  }
  EXPECT_EQ(differences, 0) << on_wine.Dump() << on_unix.Dump();
}

// With NO_COLOR the console shows black, grey and white alone: the highlight
// and the message row reversed (black on grey), the open menu's title on
// white, the labels white beside the grey borders.
TEST(WineConsole, WithNoColorTheMenusAreDrawnInGreysAlone) {
  Installation installation = WineInstallation();
  installation.WriteDefaultConfig();
  Launch launch = WineLaunch(installation);
  launch.env["NO_COLOR"] = "1";
  PtyTerminal t;
  t.Start(launch);
  t.WaitFor(
      [](const PtyTerminal& s) {
        return s.Text(23, 1, 30) == "Information about the Software" && PcColour(s.CellAt(4, 5).bg) == 7;
      },
      "the General menu, the highlight on grey", std::chrono::seconds(60));
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell cell = t.CellAt(row, col);
      for (const std::optional<int> colour : {PcColour(cell.fg), PcColour(cell.bg)}) {
        ASSERT_TRUE(!colour || *colour == 0 || *colour == 7 || *colour == 15)
            << "row " << row << " column " << col << " in colour " << *colour << "\n"
            << t.Dump();
      }
    }
  }
  EXPECT_EQ(PcColour(t.CellAt(4, 5).fg), 0);   // the highlight
  EXPECT_EQ(PcColour(t.CellAt(5, 5).fg), 15);  // a label
  EXPECT_EQ(PcColour(t.CellAt(23, 1).bg), 7);  // the message row
  EXPECT_EQ(PcColour(t.CellAt(1, 5).bg), 15);  // the open menu's title
  t.Send("\x03");
  AwaitEnd(t);
}

}  // namespace
}  // namespace tw::e2e
