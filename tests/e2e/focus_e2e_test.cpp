// The terminal's cursor, as a screen reader or braille display follows it:
// on what has focus at every step through the menus, a user list, a field,
// the information screen, the size notice and the question on leaving.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

struct Step {
  int key;             // a VTermKey, or 0 to send `bytes`
  std::string bytes;   // or: 0 with no bytes for a resize to rows x cols
  int row, col;        // where the cursor then stands
  std::string at;      // the text from the cursor on, or
  std::string before;  // right before it (a question, a field)
  bool visible = false;
  int rows = 0, cols = 0;  // resize the window instead of a key
};

// The cursor at (row, col), and what stands there, once the step is done.
PtyTerminal::Predicate CursorOn(const Step& step) {
  return [step](const PtyTerminal& s) {
    const Cursor cursor = s.CursorState();
    const int before = static_cast<int>(step.before.size());
    return cursor.row == step.row && cursor.col == step.col && cursor.visible == step.visible &&
           s.Text(step.row, step.col - before, before + static_cast<int>(step.at.size())) ==
               step.before + step.at;
  };
}

TEST(Focus, TheCursorFollowsWhatHasFocusOnTheTerminal) {
  Installation installation;
  PtyTerminal t;
  StartOnDefaults(installation, t, installation.LaunchOn("xterm-256color"));
  const std::vector<Step> steps = {
      {0, "", 4, 5, "Program-Information", ""},  // the first frame, no key
      {VTERM_KEY_DOWN, "", 5, 5, "Quiet-User-Editor", ""},
      {VTERM_KEY_ENTER, "", 10, 29, "Quite User #1 ", ""},
      {VTERM_KEY_UP, "", 19, 29, "Quite User #10", ""},
      {VTERM_KEY_ENTER, "", 19, 46, "", "[", true},
      {VTERM_KEY_ESCAPE, "", 19, 29, "Quite User #10", ""},
      {VTERM_KEY_ESCAPE, "", 4, 5, "Program-Information", ""},
      {VTERM_KEY_ENTER, "", 14, 16, "TWiNTALK v1.0", ""},
      {0, "x", 4, 5, "Program-Information", ""},
      // The window too small: the cursor after the notice, then after its question.
      {0, "", 11, 43, "", "Esc leaves without saving", false, 20, 60},
      {VTERM_KEY_ESCAPE, "", 10, 45, "", "Leave without saving ? (y/n)"},
      {0, "n", 11, 43, "", "Esc leaves without saving"},
      {0, "", 4, 5, "Program-Information", "", false, 25, 80},
      {VTERM_KEY_RIGHT, "", 4, 9, "Door.Sys", ""},
      {VTERM_KEY_RIGHT, "", 4, 24, "Name-Type", ""},
      {VTERM_KEY_RIGHT, "", 4, 29, "SysOp's Name", ""},
      {VTERM_KEY_ENTER, "", 4, 65, "", "Night Owl", true},
      {0, "!", 4, 66, "", "Night Owl!", true},
      {VTERM_KEY_ENTER, "", 4, 29, "SysOp's Name", ""},
      {VTERM_KEY_ESCAPE, "", 23, 21, "", "Save Changes ? (y/n)"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const std::string what = "step " + std::to_string(i) + ": the cursor at row " + std::to_string(step.row) +
                             ", column " + std::to_string(step.col);
    if (step.rows != 0) {
      t.Resize(step.rows, step.cols);
      t.WaitForIdle(CursorOn(step), what);
    } else if (step.key != 0) {
      Press(t, step.key, CursorOn(step), what);
    } else if (!step.bytes.empty()) {
      Type(t, step.bytes, CursorOn(step), what);
    } else {
      t.WaitForIdle(CursorOn(step), what);
    }
  }
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
}

}  // namespace
}  // namespace tw::e2e
