// Reading twconfig's screen off the emulated terminal: where the menu bar
// and menus stand, and which PC colours the cells show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pty_terminal.h"

namespace tw::e2e {

// Row 1 as the background draws it, and where each menu's title stands.
inline constexpr std::u32string_view kMenuBar =
    U"    General     Paths      Toggles      Paging      Sound-Setup       Strings   ";
struct MenuTitle {
  std::u32string_view text;
  int col;
};
inline constexpr MenuTitle kMenuTitles[] = {{U"General", 5}, {U"Paths", 17},       {U"Toggles", 28},
                                            {U"Paging", 41}, {U"Sound-Setup", 53}, {U"Strings", 71}};

// The menu bar is on row 1.
bool MenuBarShown(const PtyTerminal& terminal);
// Menu 1-6 is the open one: its title stands on cyan, the others on blue.
bool MenuOpen(const PtyTerminal& terminal, int menu);
// The General menu as start-up leaves it, drawn down to its help line (the
// terminal is updated top to bottom, so row 23 arrives last).
bool GeneralMenuReady(const PtyTerminal& terminal);

// A pull-down menu as it stands below the bar: the geometry of its box and
// what its first item shows.
struct MenuLook {
  int left, right, bottom;  // box columns and bottom row; every box starts on row 3
  int label_col;            // item n's label stands on row n + 3 from here
  int label_width;          // the highlight bar's width
  int items;                // the last item (Toggles: with the netmail items on)
  std::u32string_view first_label;
  std::u32string_view first_help;  // on row 23 from column 1
  std::u32string_view second_label;
};
const MenuLook& MenuLookOf(int menu);  // 1-6

// Menu `menu` is open and the highlight bar sits on item `item`'s label,
// and on no other.
bool ItemHighlighted(const PtyTerminal& terminal, int menu, int item);
// Menu `menu` is open as opening it leaves it: item 1 highlighted, its help line shown.
bool MenuReady(const PtyTerminal& terminal, int menu);

// One run of a menu's frame: box-drawing glyphs, or blanks for its shadow.
struct FramePiece {
  int row, col;
  std::u32string text;
};
// Every piece of a menu's box and shadow, all blue on black.
std::vector<FramePiece> MenuFrame(int menu);

// A field of the line editor: `text` in light red on black from (row, col)
// and the cursor shown right after it.
bool FieldShows(const PtyTerminal& terminal, int row, int col, std::u32string_view text, bool bold_is_bright);

// Every cell of the screen, row by row, for comparing whole screens.
std::vector<Cell> AllCells(const PtyTerminal& terminal);
// The whole screen as UTF-8, rows joined without separators.
std::string ScreenText(const PtyTerminal& terminal);

// ASCII and UTF-8 texts as the glyphs the screen shows.
std::u32string Glyphs(std::string_view utf8);

// The PC colour 0-15 a cell colour stands for: the ANSI colours directly, RGB
// when it is one of the sixteen standard text colours. Empty otherwise.
std::optional<int> PcColour(const Colour& colour);

// The foreground as the SysOp sees it; on an 8-colour terminal bold lifts
// colours 0-7 to their bright half.
std::optional<int> SeenForeground(const Cell& cell, bool bold_is_bright);

}  // namespace tw::e2e
