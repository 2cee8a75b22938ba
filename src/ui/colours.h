// The PC's sixteen text colours by name, and the part each pair plays on the
// screens, so a screen says what it draws rather than which numbers.
#pragma once

#include <string_view>

#include "platform/dos_console.h"

namespace tw {

enum PcColour : int {
  kBlack = 0,
  kBlue = 1,
  kCyan = 3,
  kGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightCyan = 11,
  kLightRed = 12,
  kYellow = 14,
  kWhite = 15,
};

struct Colours {
  int foreground;
  int background;
};

namespace role {
inline constexpr Colours kMessageRow{kWhite, kBlue};       // help lines, prompts and reports
inline constexpr Colours kWarning{kLightRed, kBlue};       // a warning on the message row
inline constexpr Colours kMenuTitle{kWhite, kCyan};        // the open menu's name on the bar
inline constexpr Colours kLabel{kLightCyan, kBlack};       // an item's name in a box
inline constexpr Colours kHighlight{kWhite, kBlue};        // the item Enter would act on
inline constexpr Colours kValue{kWhite, kBlack};           // a setting's value
inline constexpr Colours kDimmed{kDarkGrey, kBlack};       // an item that cannot be chosen now
inline constexpr Colours kFrame{kBlue, kBlack};            // box borders
inline constexpr Colours kShade{kDarkGrey, kBlack};        // the backdrop's shade
inline constexpr Colours kFieldText{kLightRed, kBlack};    // what is typed into a field
inline constexpr Colours kFieldFiller{kDarkGrey, kBlack};  // a field's empty cells, brackets
inline constexpr Colours kPlain{kGrey, kBlack};            // the console's colours between screens
}  // namespace role

inline void PrintAt(DosConsole& console, int row, int column, Colours colours, std::string_view text) {
  console.PrintAt(row, column, colours.foreground, colours.background, text);
}
inline void SetColours(DosConsole& console, Colours colours) {
  console.SetColours(colours.foreground, colours.background);
}
constexpr std::uint8_t AttributeOf(Colours colours) {
  return MakeAttribute(colours.foreground, colours.background);
}

}  // namespace tw
