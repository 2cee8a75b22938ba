/*
 * Keeps the page as pairs of character and attribute bytes; cells outside it are ignored or read
 * as blank, while cursor and focus positions are pulled to the nearest edge.
 */
#include "platform/screen.h"

namespace tw {

namespace {
bool Inside(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }
int Clamped(int value, int last) { return value < 1 ? 1 : (value > last ? last : value); }
}  // namespace

Screen::Screen() {
  for (std::size_t i = 0; i < kPageBytes; i += 2) {
    page_[i] = ' ';
    page_[i + 1] = 0x07;
  }
}

Cell Screen::At(int row, int column) const {
  if (!Inside(row, column)) return Cell{};
  // Row 2, column 1 is byte 160, after 80 cells of two bytes; its attribute is byte 161.
  const std::size_t at = CellOffset(row, column);
  return Cell{page_[at], page_[at + 1]};
}

void Screen::Put(int row, int column, Cell cell) {
  if (!Inside(row, column)) return;
  const std::size_t at = CellOffset(row, column);
  page_[at] = cell.character;
  page_[at + 1] = cell.attribute;
}

void Screen::SetCursor(int row, int column) {
  cursor_row_ = Clamped(row, kRows);
  cursor_column_ = Clamped(column, kColumns);
}

void Screen::SetFocus(int row, int column) {
  focus_row_ = Clamped(row, kRows);
  focus_column_ = Clamped(column, kColumns);
}

}  // namespace tw

namespace tw {

int LastShownColumn(const Screen& screen, int row) {
  int last = kColumns;
  while (last >= 1) {
    const Cell cell = screen.At(row, last);
    // A blank on a coloured background is visible and ends the search; the foreground does not
    // matter. "AB" followed by blanks on black gives 2.
    if (!IsBlankCode(cell.character) || BackgroundOf(cell.attribute) != 0) break;
    --last;
  }
  return last;
}

}  // namespace tw
