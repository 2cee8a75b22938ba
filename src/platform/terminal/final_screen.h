// The program's last screen, written to the terminal after curses has ended so
// that the sign-off lines stay visible in the shell: the page's rows above the
// cursor, in their colours, and the cursor left at column 1 of its row.
#pragma once

#include <functional>
#include <string>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/terminal/glyphs.h"
#include "platform/terminal/terminal_colours.h"

namespace tw::terminal {

// The terminfo strings it is written with; an empty string or function is a
// capability the terminal lacks.
struct TerminalStrings {
  std::string clear;                           // clear
  std::function<std::string(int)> foreground;  // setaf
  std::function<std::string(int)> background;  // setab
  std::string bold;                            // bold
  std::string blink;                           // blink
  std::string reverse;                         // rev
  std::string underline;                       // smul
  std::string reset;                           // sgr0
  std::string acs_on;                          // smacs
  std::string acs_off;                         // rmacs
};

struct FinalScreenLook {
  ColourSupport colours;
  const GlyphTable& glyphs;
  const AcsTable& acs;
};

// Clears the terminal, then writes rows 1 .. cursor row - 1 of the page with
// their trailing blanks on black left out, each row ended by CR LF.
std::string FinalScreenText(const Screen& screen, const Palette& palette, const FinalScreenLook& look,
                            const TerminalStrings& strings);

}  // namespace tw::terminal
