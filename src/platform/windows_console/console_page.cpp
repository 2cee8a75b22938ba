#include "platform/windows_console/console_page.h"

#include <algorithm>
#include <iterator>

#include "platform/cp437.h"

namespace tw::windows {

namespace {

constexpr std::uint16_t kBrightBackground = 0x80;

// Registers hold 6-bit values; the colour table counts to 255.
std::uint32_t EightBit(int six_bit) { return static_cast<std::uint32_t>((six_bit * 255 + 31) / 63); }

std::uint32_t ColourRefOf(Rgb rgb) {
  return EightBit(rgb.red) | (EightBit(rgb.green) << 8) | (EightBit(rgb.blue) << 16);
}

bool RowDiffers(const Page& a, const Page& b, int row) {
  const auto first = CellOffset(row, 1);
  return !std::equal(a.begin() + static_cast<std::ptrdiff_t>(first),
                     a.begin() + static_cast<std::ptrdiff_t>(first + kColumns * 2),
                     b.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace

std::uint16_t ConsoleAttributeOf(std::uint8_t attribute) {
  const auto colours = static_cast<std::uint16_t>(ForegroundOf(attribute) | (BackgroundOf(attribute) << 4));
  return BlinkOf(attribute) ? static_cast<std::uint16_t>(colours | kBrightBackground) : colours;
}

ConsoleCell ConsoleCellOf(Cell cell) {
  // Every glyph of the code page lies in the BMP: one UTF-16 unit each.
  return ConsoleCell{static_cast<char16_t>(cp437::ToUnicode(cell.character)),
                     ConsoleAttributeOf(cell.attribute)};
}

ConsoleFrame ConsolePageShadow::Take(const Screen& screen) {
  ConsoleFrame frame;
  const ConsoleCursor cursor{screen.cursor_row(), screen.cursor_column(), screen.cursor_visible()};
  frame.cursor = cursor;
  for (int row = 1; row <= kRows; ++row) {
    if (valid_ && !RowDiffers(screen.page(), page_, row)) continue;
    if (frame.spans.empty() || frame.spans.back().last_row != row - 1)
      frame.spans.push_back(RowSpan{row, row, {}});
    RowSpan& span = frame.spans.back();
    span.last_row = row;
    for (int column = 1; column <= kColumns; ++column)
      span.cells.push_back(ConsoleCellOf(screen.At(row, column)));
  }
  frame.cursor_moved = !valid_ || cursor.row != cursor_.row || cursor.column != cursor_.column;
  frame.visibility_changed = !valid_ || cursor.visible != cursor_.visible;
  page_ = screen.page();
  cursor_ = cursor;
  valid_ = true;
  return frame;
}

ColourTable ColourTableOf(const Palette& palette, const ColourTable& sysop) {
  ColourTable table{};
  for (int colour = 0; colour < 16; ++colour) {
    table[colour] = palette.IsDefault(Palette::RegisterOfColour(colour))
                        ? sysop[colour]
                        : ColourRefOf(palette.ColourRgb(colour));
  }
  return table;
}

std::vector<std::vector<ConsoleCell>> FinalRows(const Screen& screen) {
  std::vector<std::vector<ConsoleCell>> rows;
  for (int row = 1; row < screen.cursor_row(); ++row) {
    std::vector<ConsoleCell>& cells = rows.emplace_back();
    const int last = LastShownColumn(screen, row);
    for (int column = 1; column <= last; ++column) cells.push_back(ConsoleCellOf(screen.At(row, column)));
  }
  return rows;
}

}  // namespace tw::windows
