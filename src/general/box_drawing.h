// The pieces the General menu's tools draw their boxes with: the double-lined
// frame rows with the shadow beside them, and the backdrop's shade put back.
#pragma once

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/screen.h"

namespace tw::box {

constexpr int kFrameColour = 1;  // blue on black

inline std::string Repeat(char c, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), c);
}

// Frame rows of a box `width` columns wide, border included; the side and
// bottom rows end in the two blanks of the shadow.
inline std::string TopRow(int width) { return "\xD5" + Repeat('\xCD', width - 2) + "\xB8"; }
inline std::string SideRow(int width) { return "\xB3" + Repeat(' ', width - 2) + "\xB3  "; }
inline std::string BottomRow(int width) { return "\xD4" + Repeat('\xCD', width - 2) + "\xBE  "; }
// The shadow row under a box, from two columns right of its left border.
inline std::string ShadowRow(int width) { return Repeat(' ', width); }

constexpr char kShadeCharacter = '\xB1';  // the medium shade of the backdrop
constexpr int kShadeColour = 8;           // dark grey on black

// Paints the shade over columns first to last of a row (cut at column 80).
inline void PaintShade(Console& console, int row, int first_column, int last_column) {
  const int last = std::min(last_column, kColumns);
  if (last < first_column) return;
  console.PrintAt(row, first_column, kShadeColour, 0, Repeat(kShadeCharacter, last - first_column + 1));
}

}  // namespace tw::box
