/*
 * Compares setting texts regardless of ASCII letter case and judges numbers by their leading part.
 * Both number checks rest on NumericReading, so text after the number does not matter.
 */
#include "config/setting_text.h"

namespace tw {

namespace {
char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperOf(c);
  return upper;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperOf(a[i]) != UpperOf(b[i])) return false;
  }
  return true;
}

// Never fails: text without a leading number reads as 0, "12abc" as 12 and "1.5.2" as 1.5, since a
// second point ends the reading.
double NumericReading(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  double sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  double value = 0;
  double scale = 0;  // 0 before the decimal point, then 0.1, 0.01 ...
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  return sign * value;
}

int ChatColour(std::string_view text) {
  const double value = NumericReading(text);
  if (value < 1 || value > 15) return 0;
  // The range is checked first, so the cast cannot overflow; 7.5 becomes 7, differs from the
  // reading and gives 0.
  const int whole = static_cast<int>(value);
  return whole == value ? whole : 0;
}

bool NumberStands(std::string_view text, double upper_bound) {
  const double reading = NumericReading(text);
  // 0 is also the reading of text without a number, so neither stands.
  return reading != 0 && reading <= upper_bound;
}

}  // namespace tw
