// The text page of the PC: 80x25 cells of CP437 character and attribute, the
// hardware cursor and the video mode. Everything the program shows goes here;
// a back end presents it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tw {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr std::size_t kPageBytes = kRows * kColumns * 2;  // 4000

// Character then attribute for every cell, row by row, as in video memory.
using Page = std::array<std::uint8_t, kPageBytes>;

// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
constexpr std::uint8_t MakeAttribute(int foreground, int background, bool blink = false) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? 0x80 : 0));
}
constexpr int ForegroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
constexpr bool BlinkOf(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// Byte offset of a cell, rows and columns counted from 1.
constexpr std::size_t CellOffset(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kColumns * 2 + (column - 1) * 2);
}

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Screen();

  Page& page() { return page_; }
  const Page& page() const { return page_; }
  std::span<std::uint8_t, kPageBytes> bytes() { return page_; }

  // Cells outside rows 1-25 / columns 1-80 read as a blank and are never written.
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);

  // Hardware cursor, rows and columns from 1: where text output goes next.
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  void SetCursor(int row, int column);
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }

  // What has focus: the highlighted item, a field's insertion point, the end
  // of a question. The back ends put the terminal's cursor there (shown or
  // hidden as above), because screen readers and braille displays follow it;
  // text output does not move it, so drawing never takes it elsewhere.
  int focus_row() const { return focus_row_; }
  int focus_column() const { return focus_column_; }
  void SetFocus(int row, int column);

  // 3 is the 80x25 colour text mode; 2 and 7 are the other text modes the
  // image decoder accepts. Backends keep 3; tests may set another.
  int video_mode() const { return video_mode_; }
  void set_video_mode(int mode) { video_mode_ = mode; }

 private:
  Page page_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  int focus_row_ = 1;
  int focus_column_ = 1;
  int video_mode_ = 3;
};

// Blank cells: the space, and codes 0 and 255, which the PC shows as blanks.
constexpr bool IsBlankCode(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// The last column of a row worth writing once the program has ended (its
// last screen stays in the SysOp's window): blanks on black at its end would
// only paint over the SysOp's own background. 0 for a row of nothing else.
int LastShownColumn(const Screen& screen, int row);

}  // namespace tw
