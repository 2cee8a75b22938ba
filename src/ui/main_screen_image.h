// The backdrop of every screen: the menu bar on row 1, the shaded background
// with the logo, and the blue message strip with the credit on row 23.
#pragma once

#include <cstdint>
#include <span>

namespace tw {

// A crunched image, made by tools/make_main_screen_image.py. Decoded at row 1,
// column 1 it covers rows 1-23 and leaves rows 24 and 25 alone.
std::span<const std::uint8_t> MainScreenImage();

}  // namespace tw
