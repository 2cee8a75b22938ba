// A SysOp's steps through twconfig on the terminal, one key at a time. Each
// step waits until the program shows its effect and sleeps waiting for the
// next key: the program drops keys typed ahead of a redraw or of a field
// opening, so a script that types ahead would test luck, not the program.
#pragma once

#include <string>
#include <string_view>

#include "installation.h"
#include "program_screen.h"
#include "pty_terminal.h"

namespace tw::e2e {

using Shown = PtyTerminal::Predicate;

// Sends a key (a VTermKey, in the terminal's own sequence) or raw bytes, then
// waits until `shown` holds with the program waiting for input.
void Press(PtyTerminal& terminal, int key, const Shown& shown, const std::string& what);
void Type(PtyTerminal& terminal, const std::string& bytes, const Shown& shown, const std::string& what);

// The General menu as start-up leaves it, the program waiting for a key.
void AwaitGeneralMenu(PtyTerminal& terminal);

// The default TWINTALK.CFG as it stood before the program started on it.
struct StartedOn {
  std::string bytes;
  FileStamp stamp;
};
// Writes a default TWINTALK.CFG into the installation, starts twconfig with
// `launch` and waits for the General menu.
StartedOn StartOnDefaults(const Installation& installation, PtyTerminal& terminal, const Launch& launch);
// How a step presses a key and waits for its effect: Press, or a wait for the
// screen alone where the program's reading cannot be seen (under wine).
using KeyStep = void (*)(PtyTerminal& terminal, int key, const Shown& shown, const std::string& what);
// Right from the open menu `from` until menu `to` is open at item 1.
void GoToMenu(PtyTerminal& terminal, int from, int to, KeyStep step = Press);
// Down from item 1 of the open menu until `item` is highlighted (the Toggles
// menu skips its junction row).
void GoToItem(PtyTerminal& terminal, int menu, int item, KeyStep step = Press);

// From the open menu `from` (at item 1) to "Save & Exit" in the General menu
// and Enter on it; waits for the program to end and says how it ended.
ExitStatus SaveAndExit(PtyTerminal& terminal, int from);

// Enter on the highlighted item, then waits for its field: `text` (UTF-8) in
// light red from (row, col), the cursor after it.
void OpenField(PtyTerminal& terminal, int row, int col, std::string_view text, bool bold_is_bright);
// From the General menu to the Paging menu, and Enter on the SysOp's name
// (a default file holds "Night Owl" there).
void OpenSysOpNameField(PtyTerminal& terminal, bool bold_is_bright);
// In the open field at (row, col) holding `old_length` characters: Backspace
// over all of them, type `text` (UTF-8) and wait to see it, then Enter and
// wait until `shown`.
void ReplaceInField(PtyTerminal& terminal, int row, int col, int old_length, const std::string& text,
                    bool bold_is_bright, const Shown& shown, const std::string& what);

// The screens the steps wait for.
// Text (UTF-8) from (row, col) in fg on bg (bg < 0: any; see ShowsText).
Shown TextShown(int row, int col, std::string_view text, int fg, int bg, bool bold_is_bright);
// Menu `menu` open at item 1 with its help line (MenuReady).
Shown MenuAtFirstItem(int menu);
// The highlight on item `item` of the open menu `menu` (ItemHighlighted).
Shown ItemLit(int menu, int item);
// An open field holding `text` (UTF-8) from (row, col) (FieldShows).
Shown FieldHolds(int row, int col, std::string_view text, bool bold_is_bright);
// Both at once.
Shown Both(Shown first, Shown second);

}  // namespace tw::e2e
