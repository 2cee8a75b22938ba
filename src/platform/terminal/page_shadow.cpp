#include "platform/terminal/page_shadow.h"

#include <bitset>

namespace tw::terminal {

const PageChanges& PageShadow::Take(const Screen& screen, const Palette& palette) {
  PageChanges& changes = changes_;
  changes.cells.clear();  // keeps its room: no allocation once the first full page was taken
  changes.cursor_moved = false;
  changes.visibility_changed = false;
  // The cursor stands on what has focus, wherever the drawing left off.
  const CursorLook cursor{screen.focus_row(), screen.focus_column(), screen.cursor_visible()};
  changes.cursor = cursor;
  const Page& page = screen.page();
  const bool same_colours = valid_ && palette.generation() == generation_;
  if (same_colours && page == page_ && cursor == cursor_) return changes;

  // A cell whose bytes are as shown, in the same colours, looks as shown;
  // the look of each attribute is worked out once, when first met.
  const ColourMap colours(palette, support_);
  std::array<CellStyle, 256> styles;
  std::bitset<256> known;
  for (std::size_t cell = 0; cell < looks_.size(); ++cell) {
    const std::uint8_t character = page[2 * cell];
    const std::uint8_t attribute = page[2 * cell + 1];
    if (same_colours && character == page_[2 * cell] && attribute == page_[2 * cell + 1]) continue;
    if (!known[attribute]) {
      styles[attribute] = colours.StyleOf(attribute);
      known.set(attribute);
    }
    const CellLook look{character, styles[attribute]};
    CellLook& shown = looks_[cell];
    if (valid_ && look == shown) continue;
    shown = look;
    const int row = static_cast<int>(cell / kColumns) + 1;
    const int column = static_cast<int>(cell % kColumns) + 1;
    changes.cells.push_back(CellChange{row, column, look});
  }
  changes.cursor_moved = !valid_ || cursor.row != cursor_.row || cursor.column != cursor_.column;
  changes.visibility_changed = !valid_ || cursor.visible != cursor_.visible;
  page_ = page;
  generation_ = palette.generation();
  cursor_ = cursor;
  valid_ = true;
  return changes;
}

}  // namespace tw::terminal
