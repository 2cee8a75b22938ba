/*
 * Builds box rows as code page 437 strings and prints them at fixed positions; titles are printed
 * over a finished frame.
 */
#include "ui/box_drawing.h"

#include <algorithm>

#include "platform/screen.h"

namespace tw::box {

// A negative count cast to size_t would ask for a huge string.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), c); }

std::string TopRow(int width) { return "\xD5" + Repeat('\xCD', width - 2) + "\xB8"; }
std::string SideRow(int width) { return "\xB3" + Repeat(' ', width - 2) + "\xB3  "; }
std::string BottomRow(int width) { return "\xD4" + Repeat('\xCD', width - 2) + "\xBE  "; }
std::string ShadowRow(int width) { return Repeat(' ', width); }

void Draw(DosConsole& console, int left, int right, int top, int bottom) {
  const int width = right - left + 1;
  PrintAt(console, top, left, role::kFrame, TopRow(width));
  for (int row = top + 1; row < bottom; ++row) PrintAt(console, row, left, role::kFrame, SideRow(width));
  PrintAt(console, bottom, left, role::kFrame, BottomRow(width));
  // With left 26 and right 75 the shadow covers columns 28 to 77, ending level with the side rows'
  // blanks.
  PrintAt(console, bottom + 1, left + 2, role::kFrame, ShadowRow(width));
}

// The title is not cut: beyond width - 6 characters, its closing bracket overwrites the right
// corner.
void DrawTitled(DosConsole& console, int left, int right, int top, int bottom, std::string_view title) {
  constexpr Colours kBracket{kLightBlue, kBlack}, kTitle{kWhite, kBlack};
  Draw(console, left, right, top, bottom);
  PrintAt(console, top, left + 2, kBracket, "[");
  PrintAt(console, top, left + 3, kTitle, title);
  PrintAt(console, top, left + 3 + static_cast<int>(title.size()), kBracket, " ]");
}

void PaintShade(DosConsole& console, int row, int first_column, int last_column) {
  const int last = std::min(last_column, kColumns);
  // EditSlot with a 10-character name passes 78 to 55, so nothing is painted.
  if (last < first_column) return;
  PrintAt(console, row, first_column, role::kShade, Repeat(kShadeCharacter, last - first_column + 1));
}

}  // namespace tw::box
