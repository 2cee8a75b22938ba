#include "general/user_lists.h"

#include <array>
#include <string>

#include "config/setting_text.h"
#include "editing/line_editor.h"
#include "frame/background.h"
#include "frame/box_drawing.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

constexpr int kSlots = 10;
constexpr int kNameLength = 28;
constexpr int kTopRow = 9;  // slot n stands on row 9 + n
constexpr int kLeftBorder = 26, kRightBorder = 75;
constexpr int kShadowEnd = kRightBorder + 2;
constexpr int kLabelColumn = 27, kNameColumn = 46;
constexpr int kLabelColour = 11, kNameColour = 15;
const std::string kEmptySlot = "EMPTY SLOT";

struct UserList {
  int entry_before_first;  // slot n is ConfigTable entry entry_before_first + n
  const std::array<std::string, kSlots>& labels;
};

std::string& SlotText(Program& program, const UserList& list, int slot) {
  return program.config[list.entry_before_first + slot];
}

int RowOf(int slot) { return kTopRow + slot; }

void DrawLabel(Program& program, const UserList& list, int slot, bool highlighted) {
  program.console.PrintAt(RowOf(slot), kLabelColumn, highlighted ? 15 : kLabelColour,
                          highlighted ? 1 : 0, list.labels[static_cast<std::size_t>(slot - 1)]);
}

void DrawBox(Program& program, const UserList& list, int current_slot) {
  Console& console = program.console;
  box::Draw(console, kLeftBorder, kRightBorder, kTopRow, RowOf(kSlots) + 1);
  for (int slot = 1; slot <= kSlots; ++slot) {
    DrawLabel(program, list, slot, false);
    console.PrintAt(RowOf(slot), kNameColumn - 1, kNameColour, 0, " ");
    // A name longer than the editor allows can only come from a hand-edited
    // file: show what fits inside the box, keep the setting as it is.
    const std::string shown = SlotText(program, list, slot).substr(0, kRightBorder - kNameColumn);
    DrawGlyphs(console.screen(), RowOf(slot), kNameColumn, shown, MakeAttribute(kNameColour, 0));
  }
  DrawLabel(program, list, current_slot, true);
}

// Enter on a slot: a new name is kept as typed; leaving the field unchanged
// (Esc, or the same name in any letter case) or emptied frees the slot.
void EditSlot(Program& program, const UserList& list, int slot) {
  Console& console = program.console;
  const int row = RowOf(slot);
  DrawEmptyField(console, row, kNameColumn, kNameLength);
  std::string& stored = SlotText(program, list, slot);
  const std::string before = stored;
  const std::string typed = LineEditor(program, kNameLength, row, kNameColumn, before);
  stored = typed.empty() || ToUpper(typed) == ToUpper(before) ? kEmptySlot : typed;
  // The editor shows a long hand-edited name in full; redrawing the box
  // covers it only up to the shadow.
  box::PaintShade(console, row, kShadowEnd + 1, kNameColumn + static_cast<int>(before.size()) - 1);
}

void RunUserListEditor(Program& program, const UserList& list) {
  Keyboard& keyboard = program.machine.keyboard;
  int current = 1;
  int previous = 1;
  DrawBox(program, list, current);
  for (;;) {
    const std::string k = keyboard.GetKey();
    if (k == key::kEsc) {
      RedrawBackground(program.console);
      OpenMenu(program, kGeneralMenu);
      return;
    }
    if (k == key::kEnter) {
      EditSlot(program, list, current);
      DrawBox(program, list, current);
      continue;
    }
    if (k == key::kUp) --current;
    if (k == key::kDown) ++current;
    if (current < 1) current = kSlots;
    if (current > kSlots) current = 1;
    if (current != previous) {
      DrawLabel(program, list, current, true);
      DrawLabel(program, list, previous, false);
      previous = current;
    }
  }
}

}  // namespace

void QuietUserEditor(Program& program) {
  RunUserListEditor(program, UserList{19, program.user_labels.quiet});
}

void BlackListEditor(Program& program) {
  RunUserListEditor(program, UserList{39, program.user_labels.black});
}

}  // namespace tw
