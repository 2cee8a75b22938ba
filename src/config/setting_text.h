// How the program reads the text of a setting where a rule needs it.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// Upper case of the letters a to z; every other character stays as it is.
std::string ToUpper(std::string_view text);
// Whether two texts are the same but for the letter case of a to z.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with at most one decimal point. 0 when it begins with no number.
double NumericReading(std::string_view text);

// A chat colour setting as a text colour 1-15, or 0 when the setting holds
// anything else (only a hand-edited file can).
int ChatColour(std::string_view text);

// Whether a number setting can stand: its numeric reading is neither 0 nor
// above upper_bound. The text itself is never rewritten ("5x" stands as 5x).
bool NumberStands(std::string_view text, double upper_bound);

}  // namespace tw
