// What a back end last showed of the page, so that a presentation writes only
// what changed: the cells whose look differs (a whole fade step costs only the
// cells whose colour really moved), the span of each row they lie in, and the
// cursor on what has focus; an idle wait writes nothing. Each back end says
// how it shows an attribute (its Style) and writes the changes its own way.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace tw {

// A cell as the back end shows it: the page's character code, and the look of
// its attribute.
template <class Style>
struct CellLook {
  std::uint8_t code = ' ';
  Style style{};
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

template <class Style>
struct CellChange {
  int row = 1;  // from 1, as on the page
  int column = 1;
  CellLook<Style> look;
};

// A row with changed cells: from its first changed column to its last.
struct RowChange {
  int row = 1;
  int first_column = 1;
  int last_column = 1;
  friend bool operator==(const RowChange&, const RowChange&) = default;
};

struct CursorLook {
  int row = 1;  // from 1, as on the page
  int column = 1;
  bool visible = true;
  friend bool operator==(const CursorLook&, const CursorLook&) = default;
};

template <class Style>
struct PageChanges {
  std::vector<CellChange<Style>> cells;  // row by row, left to right
  std::vector<RowChange> rows;           // the rows of those cells, top down
  bool cursor_moved = false;             // position differs from what was shown
  bool visibility_changed = false;
  CursorLook cursor;  // the cursor to show
  bool empty() const { return cells.empty() && !cursor_moved && !visibility_changed; }
};

template <class Style>
class PageDiff {
 public:
  // What differs from the last presentation; from now on it counts as shown.
  // `generation` names the state of the colours the styles depend on: while
  // it stays, a cell whose bytes are as shown looks as shown. `make_styles()`
  // gives what tells the Style of an attribute byte (its StyleOf), made only
  // when something may have changed; each attribute is asked once. The
  // changes stay valid until the next Take, which reuses their room.
  template <class MakeStyles>
  const PageChanges<Style>& Take(const Screen& screen, unsigned long generation, MakeStyles make_styles);
  // Forgets what was shown: the next Take returns every cell and the cursor
  // (after a resize, a stop, or the size notice).
  void Invalidate() { valid_ = false; }
  // The look last taken of a cell, rows and columns from 1.
  const CellLook<Style>& Shown(int row, int column) const {
    return looks_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
  }

 private:
  bool valid_ = false;
  Page page_{};
  unsigned long generation_ = 0;
  CursorLook cursor_;
  std::array<CellLook<Style>, kRows * kColumns> looks_{};
  PageChanges<Style> changes_;
};

template <class Style>
template <class MakeStyles>
const PageChanges<Style>& PageDiff<Style>::Take(const Screen& screen, unsigned long generation,
                                                MakeStyles make_styles) {
  PageChanges<Style>& changes = changes_;
  changes.cells.clear();  // keeps its room: no allocation once the first full page was taken
  changes.rows.clear();
  changes.cursor_moved = false;
  changes.visibility_changed = false;
  // The cursor stands on what has focus, wherever the drawing left off.
  const CursorLook cursor{screen.focus_row(), screen.focus_column(), screen.cursor_visible()};
  changes.cursor = cursor;
  const Page& page = screen.page();
  const bool same_colours = valid_ && generation == generation_;
  if (same_colours && page == page_ && cursor == cursor_) return changes;

  // A cell whose bytes are as shown, in the same colours, looks as shown;
  // the look of each attribute is worked out once, when first met.
  const auto styles_now = make_styles();
  std::array<Style, 256> styles;
  std::bitset<256> known;
  for (std::size_t cell = 0; cell < looks_.size(); ++cell) {
    const std::uint8_t character = page[2 * cell];
    const std::uint8_t attribute = page[2 * cell + 1];
    if (same_colours && character == page_[2 * cell] && attribute == page_[2 * cell + 1]) continue;
    if (!known[attribute]) {
      styles[attribute] = styles_now.StyleOf(attribute);
      known.set(attribute);
    }
    const CellLook<Style> look{character, styles[attribute]};
    CellLook<Style>& shown = looks_[cell];
    if (valid_ && look == shown) continue;
    shown = look;
    const int row = static_cast<int>(cell / kColumns) + 1;
    const int column = static_cast<int>(cell % kColumns) + 1;
    changes.cells.push_back(CellChange<Style>{row, column, look});
    if (changes.rows.empty() || changes.rows.back().row != row) {
      changes.rows.push_back(RowChange{row, column, column});
    } else {
      changes.rows.back().last_column = column;
    }
  }
  changes.cursor_moved = !valid_ || cursor.row != cursor_.row || cursor.column != cursor_.column;
  changes.visibility_changed = !valid_ || cursor.visible != cursor_.visible;
  page_ = page;
  generation_ = generation;
  cursor_ = cursor;
  valid_ = true;
  return changes;
}

}  // namespace tw
