// The 64 colour registers of the VGA (6-bit red, green, blue). The program
// reads and writes them as it would the adapter's ports; the presenter shows
// every cell through them, so dimming a register dims the cells of that colour.
#pragma once

#include <array>
#include <cstdint>

namespace tw {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0-63 each
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr int kPaletteRegisters = 64;

class Palette {
 public:
  Palette() : registers_(Defaults()) {}

  Rgb Read(int index) const { return registers_[index & 63]; }
  void Write(int index, Rgb value);

  // The registers as the text mode sets them up: the 64 EGA colours.
  static const std::array<Rgb, kPaletteRegisters>& Defaults();
  bool IsDefault(int index) const { return registers_[index & 63] == Defaults()[index & 63]; }
  bool AllDefault() const { return registers_ == Defaults(); }

  // The register that text colour 0-15 is shown through (the attribute
  // controller's mapping in the colour text modes).
  static int RegisterOfColour(int colour);
  // What text colour 0-15 looks like now.
  Rgb ColourRgb(int colour) const { return Read(RegisterOfColour(colour)); }

  // Counts every write, so a presenter can tell that something changed.
  unsigned long generation() const { return generation_; }

 private:
  std::array<Rgb, kPaletteRegisters> registers_;
  unsigned long generation_ = 0;
};

}  // namespace tw
