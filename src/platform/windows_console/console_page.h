// The page as the Windows console shows it. The console's screen buffer is a
// grid of character + attribute cells with the PC's sixteen colours, so a
// cell is its CP437 glyph as UTF-16 and its attribute with the blink bit
// shown as a bright background (the console cannot blink). Pure code: the
// console machine hands the result to WriteConsoleOutputW and
// SetConsoleScreenBufferInfoEx.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/page_diff.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace tw::windows {

// One CHAR_INFO: a UTF-16 character and a console attribute.
struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attribute = 0x07;
  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The console attribute of a PC attribute: both keep the foreground in bits
// 0-3 (blue, green, red, bright) and the background in bits 4-6; the PC's
// blink bit becomes the console's bright background.
std::uint16_t ConsoleAttributeOf(std::uint8_t attribute);
// The same for a SysOp who asked for no colour: grey and white on black, and
// a cell on any other background reversed (black on grey, on white for the
// light ones: green, cyan, brown, grey), as a monochrome terminal shows the
// menus: the highlight and the open menu's title stand out, bright text
// (labels, values) is white and the rest (dimmed items, fillers) grey.
std::uint16_t MonochromeAttributeOf(std::uint8_t attribute);

// How the console shows the page's colours.
enum class ConsoleColours { kColour, kMonochrome };
ConsoleCell ConsoleCellOf(Cell cell, ConsoleColours colours = ConsoleColours::kColour);

// The cells of one row from its first changed column to its last, written
// in one call: a highlight that moves rewrites the two items, not their rows.
struct RowSpan {
  int row = 1;  // from 1, as on the page
  int first_column = 1;
  int last_column = 1;
  std::vector<ConsoleCell> cells;  // last_column - first_column + 1 of them
};

struct ConsoleFrame {
  std::vector<RowSpan> spans;  // the rows whose cells changed, top down
  bool cursor_moved = false;
  bool visibility_changed = false;
  CursorLook cursor;
  bool empty() const { return spans.empty() && !cursor_moved && !visibility_changed; }
};

// What the console was last shown of the page (the diff of every back end),
// with each cell's look as the console's attribute.
class ConsolePageShadow {
 public:
  explicit ConsolePageShadow(ConsoleColours colours = ConsoleColours::kColour) : colours_(colours) {}

  ConsoleFrame Take(const Screen& screen);
  // Forgets what was shown: the next Take gives every row and the cursor.
  void Invalidate() { diff_.Invalidate(); }

 private:
  ConsoleColours colours_;
  PageDiff<std::uint16_t> diff_;
};

// The sixteen entries of the console's colour table (COLORREF: red in the
// low byte, then green, then blue).
using ColourTable = std::array<std::uint32_t, 16>;

// The colour table that shows the palette: a colour whose register holds its
// start-up value keeps the SysOp's own entry, so the console looks as the
// SysOp set it up; a register the program changed (the fade, the chat
// colours) shows its RGB.
ColourTable ColourTableOf(const Palette& palette, const ColourTable& sysop);

// The rows of the program's last screen, written into the SysOp's own buffer
// after the program ends: rows 1 .. cursor row - 1 of the page, each without
// the blanks on black at its end.
std::vector<std::vector<ConsoleCell>> FinalRows(const Screen& screen,
                                                ConsoleColours colours = ConsoleColours::kColour);

}  // namespace tw::windows
