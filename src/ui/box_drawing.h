// The boxes the program draws over its backdrop: pull-down menus, the General
// menu's tools and the new-file dialog share one frame with its shadow.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_console.h"
#include "ui/colours.h"

namespace tw::box {

// count copies of c; none for a count below one.
std::string Repeat(char c, int count);

// Frame rows of a box `width` columns wide, border included; the side and
// bottom rows end in the two blanks of the shadow.
std::string TopRow(int width);
std::string SideRow(int width);
std::string BottomRow(int width);
// The shadow row under a box, from two columns right of its left border.
std::string ShadowRow(int width);

// A whole box from column left to right, row top to bottom: the double-lined
// frame, the shadow two columns wide on its right and one row deep below.
void Draw(DosConsole& console, int left, int right, int top, int bottom);
// The same with a title in brackets in the top border, from column left + 2.
void DrawTitled(DosConsole& console, int left, int right, int top, int bottom, std::string_view title);

constexpr char kShadeCharacter = '\xB1';  // the medium shade of the backdrop

// Paints the shade over columns first to last of a row (cut at column 80).
void PaintShade(DosConsole& console, int row, int first_column, int last_column);

}  // namespace tw::box
