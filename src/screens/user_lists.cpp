#include "screens/user_lists.h"

#include <array>
#include <string>

#include "config/field_table.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/menu_texts.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kSlots = kUserListSlots;
constexpr int kNameLength = 28;
constexpr int kTopRow = 9;  // slot n stands on row 9 + n
constexpr int kLeftBorder = 26, kRightBorder = 75;
constexpr int kShadowEnd = kRightBorder + 2;
constexpr int kLabelColumn = 27, kNameColumn = 46;

int EntryOf(UserList list, int slot) {
  return list == UserList::kQuiet ? QuietUserIndex(slot) : BlackUserIndex(slot);
}

const std::string& SlotText(const ConfigTable& config, UserList list, int slot) {
  return config[EntryOf(list, slot)];
}

int RowOf(int slot) { return kTopRow + slot; }

// The slot whose row (inside the box) holds (row, column); 0 for none.
int SlotAt(int row, int column) {
  const int slot = row - kTopRow;
  const bool inside = column > kLeftBorder && column < kRightBorder;
  return slot >= 1 && slot <= kSlots && inside ? slot : 0;
}

void DrawLabel(DosConsole& console, UserList list, int slot, bool highlighted) {
  PrintAt(console, RowOf(slot), kLabelColumn, highlighted ? role::kHighlight : role::kLabel,
          UserListLabel(list, slot));
}

// The highlighted slot has the focus, from the first letter of its label on.
void FocusOnSlot(Screen& screen, int slot) { screen.SetFocus(RowOf(slot), kLabelColumn + kLabelIndent); }

void DrawBox(ScreenIo& io, ConfigTable& config, UserList list, int current_slot) {
  DosConsole& console = io.console;
  box::Draw(console, kLeftBorder, kRightBorder, kTopRow, RowOf(kSlots) + 1);
  for (int slot = 1; slot <= kSlots; ++slot) {
    DrawLabel(console, list, slot, false);
    PrintAt(console, RowOf(slot), kNameColumn - 1, role::kValue, " ");
    // A name longer than the editor allows can only come from a hand-edited
    // file: show what fits inside the box, keep the setting as it is.
    const std::string shown = SlotText(config, list, slot).substr(0, kRightBorder - kNameColumn);
    DrawGlyphs(console.screen(), RowOf(slot), kNameColumn, shown, AttributeOf(role::kValue));
  }
  DrawLabel(console, list, current_slot, true);
  FocusOnSlot(console.screen(), current_slot);
}

// Enter on a slot: a new name is kept as typed; leaving the field unchanged
// (Esc, or the same name in any letter case) or emptied frees the slot. A
// free slot opens empty, so what is typed is the name.
void EditSlot(ScreenIo& io, ConfigTable& config, UserList list, int slot) {
  DosConsole& console = io.console;
  const int row = RowOf(slot);
  DrawEmptyField(console, row, kNameColumn, kNameLength);
  const std::string& stored = SlotText(config, list, slot);
  const std::string shown = SlotFieldText(stored);
  const std::string typed = LineEditor(io, kNameLength, row, kNameColumn, shown);
  config.Set(EntryOf(list, slot), ApplyRule(Field(EntryOf(list, slot)), stored, typed).value);
  // The editor shows a long hand-edited name in full; redrawing the box
  // covers it only up to the shadow.
  box::PaintShade(console, row, kShadowEnd + 1, kNameColumn + static_cast<int>(shown.size()) - 1);
}

Outcome RunUserListEditor(ScreenIo& io, ConfigTable& config, UserList list) {
  int current = 1;
  int previous = 1;
  DrawBox(io, config, list, current);
  return RunModal(io.keyboard, [&](const Event& event) -> std::optional<Outcome> {
    const std::string& k = event.key();
    if (k == key::kEsc) return Outcome::RedrawScreen();
    // A click on a slot highlights it and edits it, as Enter would there.
    const int clicked = event.IsClick() ? SlotAt(event.mouse()->row, event.mouse()->column) : 0;
    if (clicked) current = clicked;
    if (k == key::kUp || event.IsWheelUp()) --current;
    if (k == key::kDown || event.IsWheelDown()) ++current;
    if (current < 1) current = kSlots;
    if (current > kSlots) current = 1;
    if (current != previous) {
      DrawLabel(io.console, list, current, true);
      DrawLabel(io.console, list, previous, false);
      FocusOnSlot(io.screen(), current);
      previous = current;
    }
    if (k == key::kEnter || clicked) {
      EditSlot(io, config, list, current);
      DrawBox(io, config, list, current);
    }
    return std::nullopt;
  });
}

}  // namespace

std::string SlotFieldText(const std::string& stored) { return stored == kEmptySlot ? std::string() : stored; }

Outcome QuietUserEditor(ScreenIo& io, ConfigTable& config) {
  return RunUserListEditor(io, config, UserList::kQuiet);
}

Outcome BlackListEditor(ScreenIo& io, ConfigTable& config) {
  return RunUserListEditor(io, config, UserList::kBlack);
}

}  // namespace tw
