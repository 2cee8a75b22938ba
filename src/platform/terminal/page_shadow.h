// What the terminal was last shown of the page, so that a presentation sends
// only the cells whose look changed: a whole fade step costs only the cells
// whose colour really moved, and an idle wait costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_colours.h"

namespace tw::terminal {

struct CellLook {
  std::uint8_t code = ' ';
  CellStyle style;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

struct CellChange {
  int row = 1;  // from 1, as on the page
  int column = 1;
  CellLook look;
};

struct CursorLook {
  int row = 1;
  int column = 1;
  bool visible = true;
  friend bool operator==(const CursorLook&, const CursorLook&) = default;
};

struct PageChanges {
  std::vector<CellChange> cells;
  bool cursor_moved = false;  // position differs from what was shown
  bool visibility_changed = false;
  CursorLook cursor;  // the cursor to show
  bool empty() const { return cells.empty() && !cursor_moved && !visibility_changed; }
};

class PageShadow {
 public:
  explicit PageShadow(ColourSupport support) : support_(support) {}

  // What differs from the last presentation; from now on it counts as shown.
  // The changes stay valid until the next Take, which reuses their room.
  const PageChanges& Take(const Screen& screen, const Palette& palette);
  // Forgets what was shown: the next Take returns every cell and the cursor
  // (after a resize, a stop, or the size notice).
  void Invalidate() { valid_ = false; }

 private:
  ColourSupport support_;
  bool valid_ = false;
  Page page_{};
  unsigned long generation_ = 0;
  CursorLook cursor_;
  std::array<CellLook, kRows * kColumns> looks_{};
  PageChanges changes_;
};

}  // namespace tw::terminal
