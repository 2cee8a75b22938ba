// What the terminal was last shown of the page (the diff of every back end),
// with each cell's look as curses takes it: its colours under the palette of
// the moment, so that a fade step sends only the cells whose colour really
// moved.
#pragma once

#include "platform/page_diff.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_colours.h"

namespace tw::terminal {

using CellLook = tw::CellLook<CellStyle>;
using CellChange = tw::CellChange<CellStyle>;
using PageChanges = tw::PageChanges<CellStyle>;
using tw::CursorLook;

class PageShadow {
 public:
  explicit PageShadow(ColourSupport support) : support_(support) {}

  // What differs from the last presentation; from now on it counts as shown.
  // The changes stay valid until the next Take, which reuses their room.
  const PageChanges& Take(const Screen& screen, const Palette& palette) {
    return diff_.Take(screen, palette.generation(), [&] { return ColourMap(palette, support_); });
  }
  // Forgets what was shown: the next Take returns every cell and the cursor.
  void Invalidate() { diff_.Invalidate(); }

 private:
  ColourSupport support_;
  PageDiff<CellStyle> diff_;
};

}  // namespace tw::terminal
