// The terminal window's size: made too small in a menu, in a field and in a
// dialog, the program asks for room and takes the keys typed meanwhile once
// it has room again; on a window larger than the page it uses the page's
// 80x25 cells and nothing beyond.
#include <gtest/gtest.h>
#include <vterm.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr const char* kTerm = "xterm-256color";
constexpr bool kBright = false;

bool NoticeShown(const PtyTerminal& t) {
  return ScreenText(t).find("Please make the terminal at least 80x25; it is now 60x20") != std::string::npos;
}

// Shrinks the window to 60x20 and back: the notice while it is small, then
// the screen as it was, every cell and the cursor.
void ShrinkAndRestore(PtyTerminal& t) {
  const std::vector<Cell> page = AllCells(t);
  const Cursor cursor = t.CursorState();
  t.Resize(20, 60);
  t.WaitForIdle(NoticeShown, "the notice on a 60x20 window");
  t.Resize(25, 80);
  t.WaitForIdle(
      [&](const PtyTerminal& s) {
        const Cursor now = s.CursorState();
        return AllCells(s) == page && now.row == cursor.row && now.col == cursor.col &&
               now.visible == cursor.visible;
      },
      "the screen as it was before, in full");
}

// Shrinks the window, types `keys` while it is small (nothing may happen),
// then restores it.
void TypeWhileSmall(PtyTerminal& t, const std::string& keys) {
  t.Resize(20, 60);
  t.WaitForIdle(NoticeShown, "the notice on a 60x20 window");
  t.Send(keys);
  t.WaitForIdle(NoticeShown, "the notice still, the keys held back");
  t.Resize(25, 80);
}

TEST(WindowSize, TooSmallInAMenuInAFieldAndAtTheQuestionThenBackWithTheKeysTyped) {
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  const std::string& before = file.bytes;

  ShrinkAndRestore(t);
  TypeWhileSmall(t, "\x1bOB");  // Down
  t.WaitForIdle(ItemLit(1, 2), "item 2 after the Down typed");

  OpenSysOpNameField(t, kBright);
  ShrinkAndRestore(t);
  TypeWhileSmall(t, "x");
  t.WaitForIdle(FieldHolds(4, 56, "Night Owlx", kBright), "the x typed into the field");
  Press(t, VTERM_KEY_ENTER, TextShown(4, 56, "Night Owlx", 15, 0, kBright), "the name kept");

  t.SendKey(VTERM_KEY_ESCAPE);
  t.WaitForIdle(TextShown(23, 1, "Save Changes ? (y/n)", 15, 1, kBright), "the question");
  ShrinkAndRestore(t);
  TypeWhileSmall(t, "n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_EQ(installation.ReadConfig(), before);
}

// The notice says how to leave: Esc asks, n goes back to it (the keys typed
// before still held, the Esc not), y leaves without saving. A click on the
// notice is no click on the page. The notice is in the terminal's own colours.
TEST(WindowSize, EscAtTheNoticeAsksAndYLeavesWithoutSaving) {
  Installation installation;
  Launch launch = installation.LaunchOn(kTerm);
  launch.capture_stderr = true;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, launch);
  t.Resize(20, 60);
  t.WaitForIdle(NoticeShown, "the notice on a 60x20 window");
  t.Click(1, 19);  // where the Paths title was
  t.WaitForIdle(NoticeShown, "the notice still after a click");
  t.Resize(25, 80);
  t.WaitForIdle(MenuAtFirstItem(1), "the General menu still");

  OpenSysOpNameField(t, kBright);
  Type(t, "ab", FieldHolds(4, 56, "Night Owlab", kBright), "ab typed");

  const auto question = [](const PtyTerminal& s) {
    return ScreenText(s).find("Leave without saving ? (y/n)") != std::string::npos && !NoticeShown(s);
  };
  t.Resize(20, 60);
  t.WaitForIdle(NoticeShown, "the notice on a 60x20 window");
  Type(t, "c", NoticeShown, "the notice still, the c held back");
  EXPECT_NE(ScreenText(t).find("Esc leaves without saving"), std::string::npos) << t.Dump();
  for (int row = 1; row <= 20; ++row) {
    for (int col = 1; col <= 60; ++col) {
      ASSERT_EQ(t.CellAt(row, col).bg.kind, Colour::Kind::kDefault) << row << "," << col << "\n" << t.Dump();
    }
  }
  Type(t, "\x1b", question, "the question after Esc");
  Type(t, "xn", NoticeShown, "the notice again after n");
  t.Resize(25, 80);
  t.WaitForIdle(FieldHolds(4, 56, "Night Owlabc", kBright), "the c held, and the field still open");

  t.Resize(20, 60);
  t.WaitForIdle(NoticeShown, "the notice again");
  Type(t, "\x03", question, "the question after Ctrl-C");
  t.Send("y");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(t.StderrText(),
            "twconfig: left while the terminal was too small; changes not yet saved were not written.\n");
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_TRUE(installation.ConfigStamp() == file.stamp);
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}))
      << "the open mark is gone";
}

// The first run's dialog, squeezed and restored, and answered while small.
TEST(WindowSize, TooSmallAtTheNewFileDialogThenYesMakesTheFile) {
  Installation installation;
  PtyTerminal t;
  t.Start(installation.LaunchOn(kTerm));
  t.WaitForIdle(TextShown(13, 9, "Create a new one ? (y/n)", 15, 0, kBright), "the question for a new file");
  ShrinkAndRestore(t);
  TypeWhileSmall(t, "y");
  t.WaitFor(TextShown(9, 9, " Creating a new TWINTALK.CFG", 15, 0, kBright), "the progress box");
  AwaitGeneralMenu(t);

  Installation reference;
  reference.WriteDefaultConfig();
  EXPECT_EQ(installation.ReadConfig(), reference.ReadConfig());
  EXPECT_EQ(std::filesystem::status(installation.config_path()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const FileStamp stamp = installation.ConfigStamp();

  // Nothing changed since the file was made: Esc leaves without asking.
  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(installation.ConfigStamp() == stamp);
}

// Blank outside the page, in the terminal's own colours.
testing::AssertionResult BlankOutsideThePage(const PtyTerminal& t) {
  for (int row = 1; row <= t.rows(); ++row) {
    for (int col = row > 25 ? 1 : 81; col <= t.cols(); ++col) {
      const Cell cell = t.CellAt(row, col);
      if (cell.glyph != U' ' || cell.bg.kind != Colour::Kind::kDefault ||
          cell.fg.kind != Colour::Kind::kDefault) {
        return testing::AssertionFailure() << "row " << row << ", column " << col << " is used\n" << t.Dump();
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(WindowSize, LargerWindowShowsThePageTopLeftAndNothingElse) {
  Installation installation;
  Launch launch = installation.LaunchOn(kTerm);
  launch.rows = 40;
  launch.cols = 100;
  PtyTerminal t;
  StartOnDefaults(installation, t, launch);
  EXPECT_TRUE(ShowsText(t, 1, 1, kMenuBar, 15, -1, kBright));
  EXPECT_TRUE(ShowsRun(t, 22, 1, 80, U'\u2592', 8, 0, kBright));
  EXPECT_TRUE(ShowsRun(t, 25, 1, 80, U' ', 7, 0, kBright));  // the page's own black, to its last cell
  EXPECT_TRUE(BlankOutsideThePage(t));

  GoToMenu(t, 1, 4);  // the Paging box and its shadow reach column 79
  EXPECT_TRUE(ShowsFrame(t, MenuFrame(4), kBright));
  EXPECT_TRUE(BlankOutsideThePage(t));

  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(TerminalHandedBack(t));
}

}  // namespace
}  // namespace tw::e2e
