// The one-line field editor every editing screen types into: characters are
// added at the end and taken back with Backspace; Enter accepts, Esc cancels.
#pragma once

#include <string>
#include <string_view>

#include "frame/program.h"

namespace tw {

constexpr std::uint8_t kFillerCharacter = 176;  // the light shade of empty field cells

// Edits a field of at most max_length characters at (row, column), starting
// from initial. Returns the text as edited after Enter (possibly empty), or
// initial after Esc. The caller draws the empty field before and the value after.
std::string LineEditor(Program& program, int max_length, int row, int column,
                       const std::string& initial);

// Draws the empty field for the editor in dark grey: `cells` fillers from
// column on, between a "[" one column left and a "]" after them. The guide's
// characters stand among the fillers from the first cell on, showing the form
// a value takes; a blank in it leaves a filler.
void DrawEmptyField(Console& console, int row, int column, int cells, std::string_view guide = {});

// Draws text cell by cell as glyphs (control codes included), cut at column 80.
void DrawGlyphs(Screen& screen, int row, int column, const std::string& text,
                std::uint8_t attribute);

}  // namespace tw
