// How the PC's sixteen text colours appear on a terminal. While a colour
// register holds its start-up value the cell uses the terminal's own ANSI
// colour, so the SysOp's colour scheme stays as it is; once the program has
// changed the register (the exit fade dims them), the register's RGB is shown
// as closely as the terminal can.
#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"

namespace tw::terminal {

// What the terminal can show, from its terminfo entry.
struct ColourSupport {
  int colours = 0;      // 0 when it has none; else 8, 16, 88, 256 ...
  bool direct = false;  // colour numbers above 7 are 24-bit RGB values (xterm-direct)
};

// A cell's colours and video attributes as curses takes them. The colours are
// terminal colour numbers, -1 on a terminal without colours.
struct CellStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The ANSI colour 0-15 of PC colour 0-15 (the PC counts blue first, ANSI red).
int AnsiOfPcColour(int colour);
// The nearest colour of the 256-colour palette, from its cube and grey ramp
// (16-255; 0-15 are the SysOp's own and may be anything).
int Nearest256(Rgb rgb);
// The nearest of the first `count` (8 or 16) PC text colours at their EGA values.
int NearestPcColour(Rgb rgb, int count);
// A 24-bit colour number for direct-colour terminals. Numbers 1-7 would be taken
// as ANSI colours, so the few near-black blues among them are moved to 8.
int DirectColour(Rgb rgb);

// The style of every attribute byte under one state of the palette; built
// once per presentation, so the nearest-colour searches run 24 times, not 2000.
class ColourMap {
 public:
  ColourMap(const Palette& palette, ColourSupport support);

  CellStyle StyleOf(std::uint8_t attribute) const;

 private:
  struct Ink {
    int colour = -1;
    bool bold = false;
    // A monochrome terminal shows a background that is not black reversed,
    // and a light one (green, cyan, brown, grey) also underlined: so the open
    // menu's title (on cyan) stands out of the menu bar (on blue) as the
    // highlight (on blue) stands out of the box (on black).
    bool lit = false;
    bool light = false;
  };

  std::array<Ink, 16> foreground_{};
  std::array<Ink, 8> background_{};
};

}  // namespace tw::terminal
