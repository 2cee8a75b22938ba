#include "platform/terminal/terminal_colours.h"

#include <limits>

#include "platform/screen.h"

namespace tw::terminal {

namespace {

constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Registers hold 6-bit values; terminals count to 255.
int EightBit(int six_bit) { return (six_bit * 255 + 31) / 63; }

int SquaredDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// The RGB of entry 16-255 of the xterm palette.
void XtermRgb(int index, int& red, int& green, int& blue) {
  if (index >= 232) {
    red = green = blue = 8 + 10 * (index - 232);
    return;
  }
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  red = kLevels[cube / 36];
  green = kLevels[(cube / 6) % 6];
  blue = kLevels[cube % 6];
}

// The PC colour that colour c looks like now: itself while its register is
// untouched, else the nearest of the first `count` colours.
int EffectivePcColour(const Palette& palette, int colour, int count) {
  if (palette.IsDefault(Palette::RegisterOfColour(colour))) return colour;
  return NearestPcColour(palette.ColourRgb(colour), count);
}

}  // namespace

int AnsiOfPcColour(int colour) { return kAnsiOfPc[colour & 7] + (colour & 8); }

int Nearest256(Rgb rgb) {
  const int red = EightBit(rgb.red), green = EightBit(rgb.green), blue = EightBit(rgb.blue);
  int best = 16;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 16; index < 256; ++index) {
    int r, g, b;
    XtermRgb(index, r, g, b);
    const int distance = SquaredDistance(red, green, blue, r, g, b);
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

int NearestPcColour(Rgb rgb, int count) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int colour = 0; colour < count; ++colour) {
    const Rgb ega = Palette::Defaults()[Palette::RegisterOfColour(colour)];
    const int distance = SquaredDistance(rgb.red, rgb.green, rgb.blue, ega.red, ega.green, ega.blue);
    if (distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  return best;
}

int DirectColour(Rgb rgb) {
  const int value = (EightBit(rgb.red) << 16) | (EightBit(rgb.green) << 8) | EightBit(rgb.blue);
  return value > 0 && value < 8 ? 8 : value;
}

ColourMap::ColourMap(const Palette& palette, ColourSupport support) {
  for (int colour = 0; colour < 16; ++colour) {
    const bool untouched = palette.IsDefault(Palette::RegisterOfColour(colour));
    const int seen = EffectivePcColour(palette, colour, 16);
    Ink& ink = foreground_[colour];
    if (support.colours == 0) {
      // Bright text stands out in bold; dark grey is dimmer than grey, not brighter.
      ink.bold = seen >= 9;
    } else if (support.direct) {
      // Colours 8-15 are RGB values here, so bright ANSI text needs bold.
      ink = untouched ? Ink{kAnsiOfPc[colour & 7], (colour & 8) != 0}
                      : Ink{DirectColour(palette.ColourRgb(colour))};
    } else if (support.colours < 16) {
      // Eight colours: bold lifts the colour to its bright half, so dark grey
      // on black stays visible.
      ink = Ink{kAnsiOfPc[seen & 7], (seen & 8) != 0};
    } else if (support.colours >= 256 && !untouched) {
      ink.colour = Nearest256(palette.ColourRgb(colour));
    } else {
      ink.colour = AnsiOfPcColour(seen);
    }
  }
  for (int colour = 0; colour < 8; ++colour) {
    const bool untouched = palette.IsDefault(Palette::RegisterOfColour(colour));
    Ink& ink = background_[colour];
    if (support.colours == 0) {
      const int seen = EffectivePcColour(palette, colour, 8);
      ink.lit = seen != 0;
      ink.light = (seen & 2) != 0;  // the colours with green in them, the brightest
    } else if (untouched) {
      ink.colour = kAnsiOfPc[colour];
    } else if (support.direct) {
      ink.colour = DirectColour(palette.ColourRgb(colour));
    } else if (support.colours >= 256) {
      ink.colour = Nearest256(palette.ColourRgb(colour));
    } else {
      // Backgrounds have only the dark half on eight colours.
      ink.colour = AnsiOfPcColour(EffectivePcColour(palette, colour, support.colours < 16 ? 8 : 16));
    }
  }
}

CellStyle ColourMap::StyleOf(std::uint8_t attribute) const {
  const Ink& ink = foreground_[ForegroundOf(attribute)];
  const Ink& paper = background_[BackgroundOf(attribute)];
  CellStyle style;
  style.foreground = ink.colour;
  style.background = paper.colour;
  style.bold = ink.bold;
  style.blink = BlinkOf(attribute);
  style.reverse = paper.lit;
  style.underline = paper.light;
  return style;
}

}  // namespace tw::terminal
