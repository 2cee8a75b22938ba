/*
 * Masks register numbers and channel values to six bits, so out-of-range input wraps instead of
 * failing. The default table is built on first use and copied into each new palette.
 */
#include "platform/palette.h"

namespace tw {

void Palette::Write(int index, Rgb value) {
  value.red &= 63;
  value.green &= 63;
  value.blue &= 63;
  registers_[index & 63] = value;
  ++generation_;
}

const std::array<Rgb, kPaletteRegisters>& Palette::Defaults() {
  // Bits 0-2 are blue, green and red at two thirds; bits 3-5 add one third.
  static const std::array<Rgb, kPaletteRegisters> defaults = [] {
    std::array<Rgb, kPaletteRegisters> table{};
    for (int i = 0; i < kPaletteRegisters; ++i) {
      auto level = [i](int primary, int secondary) {
        return static_cast<std::uint8_t>(((i >> primary) & 1) * 42 + ((i >> secondary) & 1) * 21);
      };
      table[i] = Rgb{level(2, 5), level(1, 4), level(0, 3)};
    }
    return table;
  }();
  return defaults;
}

int Palette::RegisterOfColour(int colour) {
  // Colour 6 goes to register 20 (bits 2 and 4), whose default is red 42, green 21, blue 0.
  static constexpr int kMap[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return kMap[colour & 15];
}

}  // namespace tw
