#include "platform/windows_console/console_page.h"

#include "platform/cp437.h"

namespace tw::windows {

namespace {

constexpr std::uint16_t kBrightBackground = 0x80;

// Registers hold 6-bit values; the colour table counts to 255.
std::uint32_t EightBit(int six_bit) { return static_cast<std::uint32_t>((six_bit * 255 + 31) / 63); }

std::uint32_t ColourRefOf(Rgb rgb) {
  return EightBit(rgb.red) | (EightBit(rgb.green) << 8) | (EightBit(rgb.blue) << 16);
}

// The console's attributes of the page's, for the diff.
struct ConsoleStyles {
  ConsoleColours colours;
  std::uint16_t StyleOf(std::uint8_t attribute) const {
    return colours == ConsoleColours::kMonochrome ? MonochromeAttributeOf(attribute)
                                                  : ConsoleAttributeOf(attribute);
  }
};

ConsoleCell ConsoleCellOf(const CellLook<std::uint16_t>& look) {
  // Every glyph of the code page lies in the BMP: one UTF-16 unit each.
  return ConsoleCell{static_cast<char16_t>(cp437::ToUnicode(look.code)), look.style};
}

}  // namespace

std::uint16_t ConsoleAttributeOf(std::uint8_t attribute) {
  const auto colours = static_cast<std::uint16_t>(ForegroundOf(attribute) | (BackgroundOf(attribute) << 4));
  return BlinkOf(attribute) ? static_cast<std::uint16_t>(colours | kBrightBackground) : colours;
}

std::uint16_t MonochromeAttributeOf(std::uint8_t attribute) {
  constexpr std::uint16_t kGrey = 0x07, kWhite = 0x0F;
  const int background = BackgroundOf(attribute);
  if (background == 0) return ForegroundOf(attribute) >= 9 ? kWhite : kGrey;
  // Black on grey, or on white (grey with the bright background) for the light ones.
  return (background & 2) != 0 ? static_cast<std::uint16_t>(kBrightBackground | kGrey << 4) : kGrey << 4;
}

ConsoleCell ConsoleCellOf(Cell cell, ConsoleColours colours) {
  return ConsoleCellOf(
      CellLook<std::uint16_t>{cell.character, ConsoleStyles{colours}.StyleOf(cell.attribute)});
}

ConsoleFrame ConsolePageShadow::Take(const Screen& screen) {
  // The console's attributes never change meaning: its colour table is set apart.
  const PageChanges<std::uint16_t>& changes =
      diff_.Take(screen, 0, [this] { return ConsoleStyles{colours_}; });
  ConsoleFrame frame;
  frame.cursor_moved = changes.cursor_moved;
  frame.visibility_changed = changes.visibility_changed;
  frame.cursor = changes.cursor;
  for (const RowChange& row : changes.rows) {
    RowSpan& span = frame.spans.emplace_back(RowSpan{row.row, row.first_column, row.last_column, {}});
    for (int column = row.first_column; column <= row.last_column; ++column)
      span.cells.push_back(ConsoleCellOf(diff_.Shown(row.row, column)));
  }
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

std::vector<std::vector<ConsoleCell>> FinalRows(const Screen& screen, ConsoleColours colours) {
  std::vector<std::vector<ConsoleCell>> rows;
  for (int row = 1; row < screen.cursor_row(); ++row) {
    std::vector<ConsoleCell>& cells = rows.emplace_back();
    const int last = LastShownColumn(screen, row);
    for (int column = 1; column <= last; ++column)
      cells.push_back(ConsoleCellOf(screen.At(row, column), colours));
  }
  return rows;
}

}  // namespace tw::windows
