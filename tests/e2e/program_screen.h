// Reading twconfig's screen off the emulated terminal: where the menu bar
// and menus stand, and which PC colours the cells show.
#pragma once

#include <optional>
#include <string_view>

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
                                            {U"Paging", 41},  {U"Sound-Setup", 53}, {U"Strings", 71}};

// The menu bar is on row 1.
bool MenuBarShown(const PtyTerminal& terminal);
// Menu 1-6 is the open one: its title stands on cyan, the others on blue.
bool MenuOpen(const PtyTerminal& terminal, int menu);
// The General menu as start-up leaves it, drawn down to its help line (the
// terminal is updated top to bottom, so row 23 arrives last).
bool GeneralMenuReady(const PtyTerminal& terminal);

// The PC colour 0-15 a cell colour stands for: the ANSI colours directly, RGB
// when it is one of the sixteen standard text colours. Empty otherwise.
std::optional<int> PcColour(const Colour& colour);

// The foreground as the SysOp sees it; on an 8-colour terminal bold lifts
// colours 0-7 to their bright half.
std::optional<int> SeenForeground(const Cell& cell, bool bold_is_bright);

}  // namespace tw::e2e
