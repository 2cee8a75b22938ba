// Which character the terminal draws for each CP437 code: its Unicode glyph in
// a UTF-8 locale; otherwise the terminal's line-drawing set (ACS) for box
// drawing, shades and blocks where it has them, else a plain ASCII look-alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::terminal {

struct Glyph {
  enum class Kind { kUnicode, kAcs, kAscii };
  Kind kind = Kind::kAscii;
  // The code point; for kAcs the VT100 line-drawing letter ('q' is a horizontal line).
  char32_t character = U' ';
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// The VT100 line-drawing letter that looks like a code, or 0 when none does.
char AcsLetterOf(std::uint8_t code);

// The terminal's acsc string: pairs of a VT100 letter and the byte the
// terminal draws it with in its alternate set.
class AcsTable {
 public:
  AcsTable() = default;
  explicit AcsTable(std::string_view acsc);
  bool Has(char letter) const { return ByteOf(letter) != 0; }
  // The byte to send between smacs and rmacs, 0 when the terminal lacks it.
  char ByteOf(char letter) const;

 private:
  std::array<char, 128> bytes_{};
};

class GlyphTable {
 public:
  // single_width tells whether the terminal gives a code point one column
  // (wcwidth in the running locale); a glyph that is wider or unknown would
  // shift the rest of the row, so its ASCII look-alike is drawn instead.
  GlyphTable(bool utf8, const AcsTable& acs, bool (*single_width)(char32_t) = nullptr);

  const Glyph& Of(std::uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<Glyph, 256> glyphs_{};
};

// The UTF-8 bytes of a code point.
std::string Utf8(char32_t character);

}  // namespace tw::terminal
