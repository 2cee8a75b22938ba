#include "screens/password_box.h"

#include <algorithm>
#include <string>

#include "config/field_table.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/line_editor.h"

namespace tw {

namespace {

constexpr int kPasswordLength = 8;
constexpr int kTopRow = 4, kTextRow = 5, kBottomRow = 6;
constexpr int kLeftBorder = 40, kRightBorder = 67;
constexpr int kShadowEnd = kRightBorder + 2;
constexpr int kPasswordColumn = 52;

void DrawBox(ScreenIo& io, const ConfigTable& config) {
  DosConsole& console = io.console;
  box::Draw(console, kLeftBorder, kRightBorder, kTopRow, kBottomRow);
  PrintAt(console, kTextRow, kLeftBorder + 1, role::kLabel, "SysOp-Pwd:  ");
  console.screen().SetFocus(kTextRow, kLeftBorder + 1);

  // A password longer than the field only comes from a hand-edited file:
  // show what fits inside the box.
  const std::string shown =
      ToUpper(std::string_view(config[kSysOpPasswordIndex]).substr(0, kRightBorder - kPasswordColumn));
  DrawGlyphs(console.screen(), kTextRow, kPasswordColumn, shown, AttributeOf(role::kValue));
}

// Returns the last column the editor drew on.
int EditPassword(ScreenIo& io, ConfigTable& config) {
  DrawEmptyField(io.console, kTextRow, kPasswordColumn, kPasswordLength);
  const std::string& stored = config[kSysOpPasswordIndex];
  const std::string typed = LineEditor(io, kPasswordLength, kTextRow, kPasswordColumn, stored);
  const int last_drawn = kPasswordColumn + static_cast<int>(stored.size()) - 1;
  // Stored in upper case; an emptied field keeps the old password: the door
  // needs one, or "OFF".
  config.Set(kSysOpPasswordIndex, ApplyRule(Field(kSysOpPasswordIndex), stored, typed).value);
  return last_drawn;
}

// Puts the backdrop's shade back over the box and its shadow, and over
// whatever of a long password the editor showed beyond them.
void RemoveBox(DosConsole& console, int last_drawn_on_text_row) {
  for (int row = kTopRow; row <= kBottomRow + 1; ++row) {
    const int last = row == kTextRow ? std::max(kShadowEnd, last_drawn_on_text_row) : kShadowEnd;
    box::PaintShade(console, row, kLeftBorder, last);
  }
}

}  // namespace

Outcome PasswordBox(ScreenIo& io, ConfigTable& config) {
  DrawBox(io, config);
  int last_drawn = kShadowEnd;
  if (io.keyboard.GetKey() == key::kEnter) last_drawn = EditPassword(io, config);
  RemoveBox(io.console, last_drawn);
  return Outcome::Stay();
}

}  // namespace tw
