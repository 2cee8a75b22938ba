#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tw {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsGlyph) {
  // 0 shows as a blank like the space, so typing that blank gives the space.
  EXPECT_EQ(cp437::ToUnicode(0), U' ');
  EXPECT_EQ(cp437::FromUnicode(U' '), 32);
  // Starts at 1 because code 0 shares its blank with the space and comes back as 32.
  for (int code = 1; code < 256; ++code) {
    const auto character = cp437::ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(cp437::FromUnicode(character), std::optional<std::uint8_t>(code))
        << "code " << code << " glyph U+" << std::hex << static_cast<std::uint32_t>(character);
  }
}

TEST(Cp437, ControlCodesAndDeleteShowThePcGlyphs) {
  const struct {
    std::uint8_t code;
    char32_t glyph;
  } cases[] = {
      {0x01, U'\u263A'},  // ☺
      {0x07, U'\u2022'},  // •
      {0x0D, U'\u266A'},  // ♪
      {0x14, U'\u00B6'},  // ¶
      {0x1B, U'\u2190'},  // ←
      {0x1F, U'\u25BC'},  // ▼
      {0x7F, U'\u2302'},  // ⌂
      {0xB0, U'\u2591'},  // ░, the filler of the edit fields
      {0xFF, U'\u00A0'},  // blank
      {'A', U'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(cp437::ToUnicode(c.code)), static_cast<std::uint32_t>(c.glyph))
        << "code " << int{c.code};
  }
}

// FromUnicode accepts more characters than ToUnicode returns: both ß and β give 0xE1, though that
// code has a single glyph. A character without a code must give nullopt rather than some
// substitute.
TEST(Cp437, TypedCharactersFindTheirCode) {
  const struct {
    char32_t character;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {U'\t', 9},  // Tab is typed, not the ○ glyph
      {U'\x1b', 27},
      {U'\x7f', 127},
      {U'~', '~'},
      {U'\u00E9', 0x82},          // é
      {U'\u2554', 0xC9},          // ╔
      {U'\u00A0', 0xFF},          // no-break space
      {U'\u00DF', 0xE1},          // ß
      {U'\u03B2', 0xE1},          // β, drawn the same
      {U'\u00B5', 0xE6},          // micro sign
      {U'\u03BC', 0xE6},          // Greek mu
      {U'\u2126', 0xEA},          // ohm sign
      {U'\u00F8', 0xED},          // ø
      {U'\u25B6', 0x10},          // ▶
      {U'\u20AC', std::nullopt},  // €
      {U'\u0085', std::nullopt},  // a C1 control
      {U'\u00C0', std::nullopt},  // À, not in the code page
      {U'\u4E00', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437::FromUnicode(c.character), c.code)
        << "U+" << std::hex << static_cast<std::uint32_t>(c.character);
  }
}

TEST(Cp437, AsciiLookAlikesArePrintable) {
  for (int code = 0; code < 256; ++code) {
    const char shown = cp437::ToAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(shown >= 0x20 && shown <= 0x7e) << "code " << code;
    if (code >= 0x20 && code <= 0x7e) {
      EXPECT_EQ(shown, code);
    }
  }
  const struct {
    std::uint8_t code;
    char shown;
  } cases[] = {
      {0x00, ' '}, {0xFF, ' '},                            // blanks
      {0xC4, '-'}, {0xCD, '-'}, {0xB3, '|'}, {0xBA, '|'},  // lines
      {0xDA, '+'}, {0xC9, '+'}, {0xC5, '+'}, {0xB9, '+'},  // corners and joins
      {0xB0, '#'}, {0xB2, '#'}, {0xDB, '#'}, {0xDF, '#'},  // shades and blocks
      {0x82, 'e'}, {0x8E, 'A'}, {0xA5, 'N'}, {0x9A, 'U'},  // accented letters
      {0x10, '>'}, {0x1B, '<'}, {0x18, '^'},               // arrows
  };
  // The cast to int makes a failure print the code as a number instead of a raw character.
  for (const auto& c : cases) EXPECT_EQ(cp437::ToAscii(c.code), c.shown) << "code " << int{c.code};
}

}  // namespace
}  // namespace tw
