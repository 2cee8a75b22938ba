// Test assertions over the cells of twconfig's screen, and the terminal types
// the end-to-end tests run on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "program_screen.h"
#include "pty_terminal.h"

namespace tw::e2e {

// The terminals the program is proved on.
struct TerminalCase {
  const char* name;     // test name suffix
  const char* term;     // TERM
  bool bold_is_bright;  // only 8 colours: bright foregrounds arrive as bold
  bool alt_screen;      // its terminfo switches to an alternate screen
};
inline constexpr TerminalCase kTerminals[] = {
    {"Xterm256", "xterm-256color", false, true},
    {"LinuxConsole", "linux", true, false},
    {"Tmux256", "tmux-256color", false, true},
};
inline void PrintTo(const TerminalCase& terminal, std::ostream* out) { *out << terminal.term; }
inline std::string TerminalName(const testing::TestParamInfo<TerminalCase>& info) { return info.param.name; }

// `text` at (row, col), its glyphs in foreground `fg` and every cell on
// background `bg` (bg < 0: any background).
testing::AssertionResult ShowsText(const PtyTerminal& terminal, int row, int col, std::u32string_view text,
                                   int fg, int bg, bool bold_is_bright);

// Every cell of a row span is `glyph` in fg on bg.
testing::AssertionResult ShowsRun(const PtyTerminal& terminal, int row, int col, int len, char32_t glyph, int fg,
                                  int bg, bool bold_is_bright);

// Rows from..to hold nothing but blanks.
testing::AssertionResult RowsBlank(const PtyTerminal& terminal, int from, int to);

}  // namespace tw::e2e
