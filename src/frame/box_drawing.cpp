/*
 * Builds box rows as strings and prints them from the top down, with a shadow to the right and
 * below.
 */
#include "frame/box_drawing.h"

#include <algorithm>

#include "platform/screen.h"

namespace tw::box {

std::string Repeat(char c, int count) {
  // A width below 2 makes the count negative, which would turn into a huge size if not raised to
  // 0.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), c);
}

std::string TopRow(int width) { return "\xD5" + Repeat('\xCD', width - 2) + "\xB8"; }
std::string SideRow(int width) { return "\xB3" + Repeat(' ', width - 2) + "\xB3  "; }
std::string BottomRow(int width) { return "\xD4" + Repeat('\xCD', width - 2) + "\xBE  "; }
std::string ShadowRow(int width) { return Repeat(' ', width); }

void Draw(Console& console, int left, int right, int top, int bottom) {
  const int width = right - left + 1;
  console.PrintAt(top, left, kFrameColour, 0, TopRow(width));
  for (int row = top + 1; row < bottom; ++row) console.PrintAt(row, left, kFrameColour, 0, SideRow(width));
  console.PrintAt(bottom, left, kFrameColour, 0, BottomRow(width));
  // Starting two columns in, the shadow ends at right + 2, level with the two blanks after each
  // side and bottom row.
  console.PrintAt(bottom + 1, left + 2, kFrameColour, 0, ShadowRow(width));
}

void PaintShade(Console& console, int row, int first_column, int last_column) {
  const int last = std::min(last_column, kColumns);
  if (last < first_column) return;
  console.PrintAt(row, first_column, kShadeColour, 0, Repeat(kShadeCharacter, last - first_column + 1));
}

}  // namespace tw::box
