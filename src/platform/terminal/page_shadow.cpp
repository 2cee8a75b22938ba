#include "platform/terminal/page_shadow.h"

namespace tw::terminal {

PageChanges PageShadow::Take(const Screen& screen, const Palette& palette) {
  PageChanges changes;
  const CursorLook cursor{screen.cursor_row(), screen.cursor_column(), screen.cursor_visible()};
  changes.cursor = cursor;
  if (valid_ && screen.page() == page_ && palette.generation() == generation_ && cursor == cursor_) {
    return changes;
  }
  const ColourMap colours(palette, support_);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = screen.At(row, column);
      const CellLook look{cell.character, colours.StyleOf(cell.attribute)};
      CellLook& shown = looks_[(row - 1) * kColumns + (column - 1)];
      if (valid_ && look == shown) continue;
      shown = look;
      changes.cells.push_back(CellChange{row, column, look});
    }
  }
  changes.cursor_moved = !valid_ || cursor.row != cursor_.row || cursor.column != cursor_.column;
  changes.visibility_changed = !valid_ || cursor.visible != cursor_.visible;
  page_ = screen.page();
  generation_ = palette.generation();
  cursor_ = cursor;
  valid_ = true;
  return changes;
}

}  // namespace tw::terminal
