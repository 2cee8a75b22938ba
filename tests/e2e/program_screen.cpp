/*
 * Turns the cells of the emulated terminal into yes-or-no answers about twconfig's menus and
 * fields, and builds the frames its menus should have. The checks stack: MenuReady asks
 * ItemHighlighted, which asks MenuOpen, which asks MenuBarShown, so a screen without the menu bar
 * fails early. Menu geometry comes from the one table behind MenuLookOf. Colours are compared
 * through PcColour, so ANSI and RGB drawing pass the same tests. No state is kept between calls,
 * and rows and columns count from 1.
 */
#include "program_screen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tw::e2e {

bool MenuBarShown(const PtyTerminal& terminal) {
  return terminal.Text(1, 1, static_cast<int>(kMenuBar.size())) == ToUtf8(kMenuBar);
}

bool MenuOpen(const PtyTerminal& terminal, int menu) {
  if (!MenuBarShown(terminal)) return false;
  for (int m = 1; m <= 6; ++m) {
    const MenuTitle& title = kMenuTitles[m - 1];
    for (int c = title.col; c < title.col + static_cast<int>(title.text.size()); ++c) {
      // PC colour 3 is cyan, 1 blue. PcColour gives an empty optional for a default or unknown
      // colour, which is unequal to both, so such a cell fails too.
      if (PcColour(terminal.CellAt(1, c).bg) != (m == menu ? 3 : 1)) return false;
    }
  }
  return true;
}

bool GeneralMenuReady(const PtyTerminal& terminal) {
  return MenuOpen(terminal, 1) && terminal.Text(4, 3, 21) == "  Program-Information" &&
         terminal.Text(23, 1, 30) == "Information about the Software";
}

const MenuLook& MenuLookOf(int menu) {
  // Entry n - 1 is menu n, with the fields in MenuLook's order. Labels start one column inside the
  // box, and the bottom row is the item count plus 4: Paging's 17 items fill rows 4 to 20 and its
  // frame closes on row 21.
  static const MenuLook kMenus[] = {
      {2, 26, 10, 3, 23, 6, U"  Program-Information  ", U"Information about the Software",
       U"  Quiet-User-Editor    "},
      {6, 75, 11, 7, 17, 7, U"  Door.Sys     : ", U"Path to the Door.Sys Dropfile (*N = Multiline-Node)",
       U"  Exitinfo.Bbs : "},
      {21, 77, 19, 22, 23, 15, U"  Name-Type          : ", U"Use Realname or Handle in Chat-Sessions ?",
       U"  Cap-Lamp           : "},
      {26, 77, 21, 27, 28, 17, U"  SysOp's Name            : ", U"SysOp's Name or Handle",
       U"  1. CoSysOp's Name       : "},
      {32, 77, 17, 33, 25, 13, U"  SoundBlaster         : ", U"Use SoundBlaster for Paging and Effects",
       U"  Blaster Port         : "},
      {6, 75, 15, 7, 20, 11, U"  Page-Reason     : ", U"'Why do you want to Chat?' Reason-Text",
       U"  Outside Hours   : "},
  };
  if (menu < 1 || menu > 6) throw std::out_of_range("no menu " + std::to_string(menu));
  return kMenus[menu - 1];
}

bool ItemHighlighted(const PtyTerminal& terminal, int menu, int item) {
  if (!MenuOpen(terminal, menu)) return false;
  const MenuLook& look = MenuLookOf(menu);
  for (int other = 1; other <= look.items; ++other) {
    // One column per item is enough to see where the bar is; two lit items fail here.
    const bool lit = PcColour(terminal.CellAt(other + 3, look.label_col).bg) == 1;
    if (lit != (other == item)) return false;
  }
  for (int col = look.label_col; col < look.label_col + look.label_width; ++col) {
    const Cell cell = terminal.CellAt(item + 3, col);
    // The bar must cover the full label width. The foreground counts only under a visible glyph,
    // where it must be light grey (7) or white (15).
    if (PcColour(cell.bg) != 1 || (cell.glyph != U' ' && PcColour(cell.fg) != 7 && PcColour(cell.fg) != 15)) {
      return false;
    }
  }
  return true;
}

bool MenuReady(const PtyTerminal& terminal, int menu) {
  const MenuLook& look = MenuLookOf(menu);
  // Padding the help to 54 columns demands blanks behind it, so the tail of a longer help line
  // fails: General's 30 characters need 24 blanks after them.
  return ItemHighlighted(terminal, menu, 1) &&
         terminal.Text(4, look.label_col, static_cast<int>(look.first_label.size())) ==
             ToUtf8(look.first_label) &&
         terminal.Text(23, 1, 54) == ToUtf8(look.first_help) + std::string(54 - look.first_help.size(), ' ');
}

namespace {

std::u32string Repeat(char32_t glyph, int count) {
  return std::u32string(static_cast<std::size_t>(count), glyph);
}

// A box from (top, left) to (bottom, right) with its shadow: two blanks right
// of every row below the top, and a row of blanks under it from its third column.
void AddBox(std::vector<FramePiece>& pieces, int top, int bottom, int left, int right) {
  const int inside = right - left - 1;
  pieces.push_back({top, left, U"\u2552" + Repeat(U'\u2550', inside) + U"\u2555"});
  for (int row = top + 1; row < bottom; ++row) {
    pieces.push_back({row, left, U"\u2502"});
    pieces.push_back({row, right, U"\u2502  "});
  }
  pieces.push_back({bottom, left, U"\u2558" + Repeat(U'\u2550', inside) + U"\u255B  "});
  // For the General box, columns 2 to 26, this is 25 blanks from column 4 to 28, two past the
  // right side.
  pieces.push_back({bottom + 1, left + 2, Repeat(U' ', right - left + 1)});
}

}  // namespace

std::vector<FramePiece> MenuFrame(int menu) {
  std::vector<FramePiece> pieces;
  if (menu != 3) {
    const MenuLook& look = MenuLookOf(menu);
    AddBox(pieces, 3, look.bottom, look.left, look.right);
    return pieces;
  }
  // Toggles: a narrow upper part, a junction row, a wide lower part for the
  // netmail items, and the colour preview beside the upper part.
  pieces.push_back({3, 21, U"\u2552" + Repeat(U'\u2550', 33) + U"\u2555"});
  for (int row = 4; row <= 15; ++row) {
    pieces.push_back({row, 21, U"\u2502"});
    pieces.push_back({row, 55, U"\u2502  "});
  }
  // The junction sits in column 55, under the upper part's right side: 33 line glyphs reach column
  // 54, 21 more after the junction reach 76, and the corner stands in 77.
  pieces.push_back(
      {16, 21, U"\u2502" + Repeat(U'\u2500', 33) + U"\u2534" + Repeat(U'\u2500', 21) + U"\u2510  "});
  for (int row = 17; row <= 18; ++row) {
    pieces.push_back({row, 21, U"\u2502"});
    pieces.push_back({row, 77, U"\u2502  "});
  }
  pieces.push_back({19, 21, U"\u2558" + Repeat(U'\u2550', 55) + U"\u255B  "});
  pieces.push_back({20, 23, Repeat(U' ', 57)});
  AddBox(pieces, 9, 13, 59, 77);
  // Overlaps the side pieces AddBox made for row 11, with the same glyphs in columns 59 and 77, so
  // the pieces do not contradict each other.
  pieces.push_back({11, 59, U"\u2502" + Repeat(U'\u2500', 17) + U"\u2502"});
  return pieces;
}

bool FieldShows(const PtyTerminal& terminal, int row, int col, std::u32string_view text,
                bool bold_is_bright) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Cell cell = terminal.CellAt(row, col + static_cast<int>(i));
    if (cell.glyph != text[i] || (text[i] != U' ' && SeenForeground(cell, bold_is_bright) != 12))
      return false;
  }
  const Cursor cursor = terminal.CursorState();
  // After text that ends in column 80 the cursor stays there: 25 characters from column 56 would
  // put it in 81, hence the min.
  return cursor.visible && cursor.row == row &&
         cursor.col == std::min(80, col + static_cast<int>(text.size()));
}

std::vector<Cell> AllCells(const PtyTerminal& terminal) {
  std::vector<Cell> cells;
  for (int row = 1; row <= terminal.rows(); ++row) {
    for (int col = 1; col <= terminal.cols(); ++col) cells.push_back(terminal.CellAt(row, col));
  }
  return cells;
}

std::string ScreenText(const PtyTerminal& terminal) {
  std::string all;
  for (int row = 1; row <= terminal.rows(); ++row) all += terminal.Text(row, 1, terminal.cols());
  return all;
}

std::u32string Glyphs(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int more = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // Keeps the payload bits of the lead byte. E2 95 92 has two more bytes: E2 & 0F is 2, then
    // 0x95, then U+2552.
    char32_t c = more == 0 ? byte : byte & (0x3F >> more);
    for (int k = 1; k <= more && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(more) + 1;
  }
  return out;
}

std::optional<int> PcColour(const Colour& colour) {
  if (colour.kind == Colour::Kind::kPc) return colour.pc;
  if (colour.kind != Colour::Kind::kRgb) return std::nullopt;
  // The sixteen text colours of the PC as 6-bit red, green, blue.
  static constexpr int kLevels[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                         {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                         {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  const int rgb[3] = {colour.red, colour.green, colour.blue};
  for (int pc = 0; pc < 16; ++pc) {
    bool same = true;
    // Scales 0-63 to 0-255: 42 becomes 170. The tolerance of 4 also takes 168, which is 42 times
    // 4; the levels lie 85 apart, so no colour matches two entries.
    for (int i = 0; i < 3; ++i) same = same && std::abs(rgb[i] - kLevels[pc][i] * 255 / 63) <= 4;
    if (same) return pc;
  }
  return std::nullopt;
}

std::optional<int> SeenForeground(const Cell& cell, bool bold_is_bright) {
  std::optional<int> pc = PcColour(cell.fg);
  // Bold red, 4, becomes 12, the light red FieldShows looks for.
  if (pc && bold_is_bright && cell.bold && *pc < 8) return *pc + 8;
  return pc;
}

}  // namespace tw::e2e
