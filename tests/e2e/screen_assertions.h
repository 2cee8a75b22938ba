// Test assertions over the cells of twconfig's screen, and the terminal types
// the end-to-end tests run on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program_screen.h"
#include "pty_terminal.h"

namespace tw::e2e {

// What a terminal's keys send while a program has its keypad switched on
// (terminfo's smkx, which curses sends): its own sequences, as typed.
struct KeySequences {
  const char* up;
  const char* down;
  const char* right;
  const char* left;
  const char* home;
  const char* end;
  const char* f1_to_f5;  // the five one after the other
};
inline constexpr KeySequences kXtermKeys{
    "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x1bOH", "\x1bOF", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~"};
inline constexpr KeySequences kLinuxKeys{
    "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[1~", "\x1b[4~", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"};
inline constexpr KeySequences kScreenKeys{
    "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x1b[1~", "\x1b[4~", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~"};

// The terminals the program is proved on.
struct TerminalCase {
  const char* name;     // test name suffix
  const char* term;     // TERM
  bool bold_is_bright;  // only 8 colours: bright foregrounds arrive as bold
  bool alt_screen;      // its terminfo switches to an alternate screen
  KeySequences keys;
};
inline constexpr TerminalCase kTerminals[] = {
    {"Xterm256", "xterm-256color", false, true, kXtermKeys},
    {"Xterm", "xterm", true, true, kXtermKeys},
    {"LinuxConsole", "linux", true, false, kLinuxKeys},
    {"Screen256", "screen-256color", false, true, kScreenKeys},
    {"Tmux256", "tmux-256color", false, true, kScreenKeys},
};
inline void PrintTo(const TerminalCase& terminal, std::ostream* out) { *out << terminal.term; }
inline std::string TerminalName(const testing::TestParamInfo<TerminalCase>& info) { return info.param.name; }

// `text` at (row, col), its glyphs in foreground `fg` and every cell on
// background `bg` (bg < 0: any background).
testing::AssertionResult ShowsText(const PtyTerminal& terminal, int row, int col, std::u32string_view text,
                                   int fg, int bg, bool bold_is_bright);

// Every cell of a row span is `glyph` in fg on bg.
testing::AssertionResult ShowsRun(const PtyTerminal& terminal, int row, int col, int len, char32_t glyph,
                                  int fg, int bg, bool bold_is_bright);

// Every piece of a frame in blue on black (its blanks on black).
testing::AssertionResult ShowsFrame(const PtyTerminal& terminal, const std::vector<FramePiece>& frame,
                                    bool bold_is_bright);

// The terminal is handed back as the SysOp had it: the cursor shown, the pen
// without colours or attributes, the normal screen, no mouse reports, and the
// line modes (echo, line editing, signals, flow control...) as before the
// program started.
testing::AssertionResult TerminalHandedBack(const PtyTerminal& terminal);

// The sign-off lines the program leaves behind after a normal end: the product
// line on row 2, a credit in grey on row 3, the cursor at the start of row 6.
testing::AssertionResult ShowsSignOff(const PtyTerminal& terminal, bool bold_is_bright);

// Rows from..to hold nothing but blanks.
testing::AssertionResult RowsBlank(const PtyTerminal& terminal, int from, int to);

}  // namespace tw::e2e
