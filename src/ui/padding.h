// Texts padded to the width the screen gives them.
#pragma once

#include <string>

namespace tw {

// text padded with blanks to width characters (never cut).
inline std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace tw
