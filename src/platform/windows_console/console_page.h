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
ConsoleCell ConsoleCellOf(Cell cell);

// Rows first_row .. last_row (from 1) written in one call, row by row.
struct RowSpan {
  int first_row = 1;
  int last_row = 1;
  std::vector<ConsoleCell> cells;  // kColumns for each row
};

struct ConsoleCursor {
  int row = 1;  // from 1, as on the page
  int column = 1;
  bool visible = true;
  friend bool operator==(const ConsoleCursor&, const ConsoleCursor&) = default;
};

struct ConsoleFrame {
  std::vector<RowSpan> spans;  // the rows whose cells changed, neighbours joined
  bool cursor_moved = false;
  bool visibility_changed = false;
  ConsoleCursor cursor;
  bool empty() const { return spans.empty() && !cursor_moved && !visibility_changed; }
};

// What the console was last shown of the page, so that a presentation writes
// only the rows that changed and an idle wait writes nothing.
class ConsolePageShadow {
 public:
  ConsoleFrame Take(const Screen& screen);
  // Forgets what was shown: the next Take gives every row and the cursor.
  void Invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  Page page_{};
  ConsoleCursor cursor_;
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
std::vector<std::vector<ConsoleCell>> FinalRows(const Screen& screen);

}  // namespace tw::windows
