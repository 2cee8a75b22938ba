#include "program_screen.h"

#include <cstdlib>

namespace tw::e2e {

bool MenuBarShown(const PtyTerminal& terminal) {
  return terminal.Text(1, 1, static_cast<int>(kMenuBar.size())) == ToUtf8(kMenuBar);
}

bool MenuOpen(const PtyTerminal& terminal, int menu) {
  if (!MenuBarShown(terminal)) return false;
  for (int m = 1; m <= 6; ++m) {
    const MenuTitle& title = kMenuTitles[m - 1];
    for (int c = title.col; c < title.col + static_cast<int>(title.text.size()); ++c) {
      if (PcColour(terminal.CellAt(1, c).bg) != (m == menu ? 3 : 1)) return false;
    }
  }
  return true;
}

bool GeneralMenuReady(const PtyTerminal& terminal) {
  return MenuOpen(terminal, 1) && terminal.Text(4, 3, 21) == "  Program-Information" &&
         terminal.Text(23, 1, 30) == "Information about the Software";
}

std::optional<int> PcColour(const Colour& colour) {
  if (colour.kind == Colour::Kind::kPc) return colour.pc;
  if (colour.kind != Colour::Kind::kRgb) return std::nullopt;
  // The sixteen text colours of the PC as 6-bit red, green, blue.
  static constexpr int kLevels[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  const int rgb[3] = {colour.red, colour.green, colour.blue};
  for (int pc = 0; pc < 16; ++pc) {
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && std::abs(rgb[i] - kLevels[pc][i] * 255 / 63) <= 4;
    if (same) return pc;
  }
  return std::nullopt;
}

std::optional<int> SeenForeground(const Cell& cell, bool bold_is_bright) {
  std::optional<int> pc = PcColour(cell.fg);
  if (pc && bold_is_bright && cell.bold && *pc < 8) return *pc + 8;
  return pc;
}

}  // namespace tw::e2e
