/*
 * Drives the program by sending keys and waiting on screen predicates. Press and Type send input
 * and wait for an idle program; the larger steps are built from them, and the functions returning
 * Shown supply the conditions. No position is remembered between calls, so each step relies on the
 * caller having left the right menu, item or field open.
 */
#include "journey.h"

#include <vterm.h>

namespace tw::e2e {

void Press(PtyTerminal& terminal, int key, const Shown& shown, const std::string& what) {
  terminal.SendKey(key);
  terminal.WaitForIdle(shown, what);
}

void Type(PtyTerminal& terminal, const std::string& bytes, const Shown& shown, const std::string& what) {
  terminal.Send(bytes);
  terminal.WaitForIdle(shown, what);
}

void AwaitGeneralMenu(PtyTerminal& terminal) {
  terminal.WaitForIdle(GeneralMenuReady, "the General menu at start-up");
}

StartedOn StartOnDefaults(const Installation& installation, PtyTerminal& terminal, const Launch& launch) {
  installation.WriteDefaultConfig();
  // Both are taken before the program starts, so a later comparison shows whether the session
  // touched the file.
  StartedOn started{installation.ReadConfig(), installation.ConfigStamp()};
  terminal.Start(launch);
  AwaitGeneralMenu(terminal);
  return started;
}

void GoToMenu(PtyTerminal& terminal, int from, int to, KeyStep step) {
  for (int menu = from; menu != to;) {
    // Menu 6 wraps to 1: going from 4 to 1 presses Right three times, through 5 and 6. `to` must
    // be 1 to 6, since only equality ends the loop; equal ends send no key.
    menu = menu % 6 + 1;
    step(terminal, VTERM_KEY_RIGHT, MenuAtFirstItem(menu), "menu " + std::to_string(menu) + " after Right");
  }
}

void GoToItem(PtyTerminal& terminal, int menu, int item, KeyStep step) {
  for (int current = 1; current != item;) {
    // In menu 3 one Down goes from 12 to 14, so 13 is not a valid target there.
    current = menu == 3 && current == 12 ? 14 : current + 1;
    step(terminal, VTERM_KEY_DOWN, ItemLit(menu, current),
         "item " + std::to_string(current) + " of menu " + std::to_string(menu) + " after Down");
  }
}

ExitStatus SaveAndExit(PtyTerminal& terminal, int from) {
  GoToMenu(terminal, from, 1);
  GoToItem(terminal, 1, 5);
  // Not Press: this key ends the program, so there is no later wait for input to look for.
  terminal.SendKey(VTERM_KEY_ENTER);
  return terminal.WaitForExit();
}

void OpenField(PtyTerminal& terminal, int row, int col, std::string_view text, bool bold_is_bright) {
  Press(terminal, VTERM_KEY_ENTER, FieldHolds(row, col, text, bold_is_bright),
        "the field at row " + std::to_string(row) + " holding \"" + std::string(text) + "\"");
}

void ReplaceInField(PtyTerminal& terminal, int row, int col, int old_length, const std::string& text,
                    bool bold_is_bright, const Shown& shown, const std::string& what) {
  // One DEL per character, not per byte, all in one write with the new text; with `old_length` 0
  // nothing is erased. `shown` is separate from `text` because Enter may change the value, as when
  // 99 becomes 23.
  Type(terminal, std::string(static_cast<std::size_t>(old_length), '\x7f') + text,
       FieldHolds(row, col, text, bold_is_bright),
       "\"" + text + "\" typed into the field at row " + std::to_string(row));
  Press(terminal, VTERM_KEY_ENTER, shown, what);
}

Shown TextShown(int row, int col, std::string_view text, int fg, int bg, bool bold_is_bright) {
  // The glyphs are decoded once and owned by the closure, which may outlive the viewed text.
  return [row, col, glyphs = Glyphs(text), fg, bg, bold_is_bright](const PtyTerminal& t) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const Cell cell = t.CellAt(row, col + static_cast<int>(i));
      if (cell.glyph != glyphs[i]) return false;
      // A space shows no foreground, so only its glyph and background are compared. A trailing
      // space in the text thus proves a cell was cleared: "7 " fails while "73" is on screen.
      if (glyphs[i] != U' ' && SeenForeground(cell, bold_is_bright) != fg) return false;
      if (bg >= 0 && PcColour(cell.bg) != bg) return false;
    }
    return true;
  };
}

Shown MenuAtFirstItem(int menu) {
  return [menu](const PtyTerminal& t) { return MenuReady(t, menu); };
}

Shown ItemLit(int menu, int item) {
  return [menu, item](const PtyTerminal& t) { return ItemHighlighted(t, menu, item); };
}

Shown FieldHolds(int row, int col, std::string_view text, bool bold_is_bright) {
  return [row, col, glyphs = Glyphs(text), bold_is_bright](const PtyTerminal& t) {
    return FieldShows(t, row, col, glyphs, bold_is_bright);
  };
}

Shown Both(Shown first, Shown second) {
  return [first = std::move(first), second = std::move(second)](const PtyTerminal& t) {
    return first(t) && second(t);
  };
}

void OpenSysOpNameField(PtyTerminal& terminal, bool bold_is_bright) {
  // GoToMenu leaves item 1 highlighted, which is the name, so Enter follows without a Down.
  GoToMenu(terminal, 1, 4);
  OpenField(terminal, 4, 56, "Night Owl", bold_is_bright);
}

}  // namespace tw::e2e
