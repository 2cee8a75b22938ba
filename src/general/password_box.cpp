#include "general/password_box.h"

#include <algorithm>
#include <string>

#include "config/setting_text.h"
#include "editing/line_editor.h"
#include "frame/box_drawing.h"

namespace tw {

namespace {

constexpr int kPasswordEntry = 39;
constexpr int kPasswordLength = 8;
constexpr int kTopRow = 4, kTextRow = 5, kBottomRow = 6;
constexpr int kLeftBorder = 40, kRightBorder = 67;
constexpr int kShadowEnd = kRightBorder + 2;
constexpr int kPasswordColumn = 52;

void DrawBox(Program& program) {
  Console& console = program.console;
  box::Draw(console, kLeftBorder, kRightBorder, kTopRow, kBottomRow);
  console.PrintAt(kTextRow, kLeftBorder + 1, 11, 0, "SysOp-Pwd:  ");

  // A password longer than the field only comes from a hand-edited file:
  // show what fits inside the box.
  const std::string shown =
      ToUpper(program.config[kPasswordEntry]).substr(0, kRightBorder - kPasswordColumn);
  DrawGlyphs(console.screen(), kTextRow, kPasswordColumn, shown, MakeAttribute(15, 0));
}

// Returns the last column the editor drew on.
int EditPassword(Program& program) {
  Console& console = program.console;
  DrawEmptyField(console, kTextRow, kPasswordColumn, kPasswordLength);
  std::string& stored = program.config[kPasswordEntry];
  const std::string typed = LineEditor(program, kPasswordLength, kTextRow, kPasswordColumn, stored);
  const int last_drawn = kPasswordColumn + static_cast<int>(stored.size()) - 1;
  // An emptied field keeps the old password: the door needs one, or "OFF".
  if (!typed.empty()) stored = ToUpper(typed);
  return last_drawn;
}

// Puts the backdrop's shade back over the box and its shadow, and over
// whatever of a long password the editor showed beyond them.
void RemoveBox(Console& console, int last_drawn_on_text_row) {
  for (int row = kTopRow; row <= kBottomRow + 1; ++row) {
    const int last = row == kTextRow ? std::max(kShadowEnd, last_drawn_on_text_row) : kShadowEnd;
    box::PaintShade(console, row, kLeftBorder, last);
  }
}

}  // namespace

void PasswordBox(Program& program) {
  DrawBox(program);
  int last_drawn = kShadowEnd;
  if (program.machine.keyboard.GetKey() == key::kEnter) last_drawn = EditPassword(program);
  RemoveBox(program.console, last_drawn);
}

}  // namespace tw
