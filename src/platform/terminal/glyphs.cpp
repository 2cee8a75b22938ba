/*
 * Works out in advance what the terminal draws for each of the 256 CP437 codes, so that a later
 * lookup is a plain array read. The acsc string has to be parsed into an AcsTable first, because
 * building the GlyphTable asks it which line-drawing letters the terminal has. A kAcs glyph
 * carries the letter, not the byte to send, which ByteOf still has to supply.
 */
#include "platform/terminal/glyphs.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace tw::terminal {

char AcsLetterOf(std::uint8_t code) {
  switch (code) {
    // Single, double and mixed box drawing all map to the one line set.
    case 0xC4:
    case 0xCD: return 'q';  // ─ ═
    case 0xB3:
    case 0xBA: return 'x';  // │ ║
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6: return 'l';  // ┌ ╔ ╒ ╓
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7: return 'k';  // ┐ ╗ ╕ ╖
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3: return 'm';  // └ ╚ ╘ ╙
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD: return 'j';  // ┘ ╝ ╛ ╜
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7: return 't';  // ├ ╠ ╞ ╟
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6: return 'u';  // ┤ ╣ ╡ ╢
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2: return 'w';  // ┬ ╦ ╤ ╥
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0: return 'v';  // ┴ ╩ ╧ ╨
    case 0xC5:
    case 0xCE:
    case 0xD8:
    case 0xD7:
      return 'n';  // ┼ ╬ ╪ ╫
    // Shades and the full block.
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // ░ ▒ ▓ as the checkerboard
    case 0xDB:
      return '0';  // █
    // The few symbols the set has.
    case 0x04: return '`';  // ♦
    case 0x07:
    case 0xF9: return '~';  // • ∙
    case 0xF8: return 'f';  // °
    case 0xF1: return 'g';  // ±
    case 0xF3: return 'y';  // ≤
    case 0xF2: return 'z';  // ≥
    case 0xE3: return '{';  // π
    case 0x9C: return '}';  // £
    case 0x1A:
    case 0x10: return '+';  // → ►
    case 0x1B:
    case 0x11: return ',';  // ← ◄
    case 0x18:
    case 0x1E: return '-';  // ↑ ▲
    case 0x19:
    case 0x1F: return '.';  // ↓ ▼
    default: return 0;
  }
}

AcsTable::AcsTable(std::string_view acsc) {
  // An odd letter left at the end has no partner and is skipped: "qqx" sets only 'q'. When a
  // letter comes twice, the later pair wins.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(acsc[i]);
    // Read as unsigned, a letter of 0x80 or more fails this bound instead of becoming a negative
    // index.
    if (letter < bytes_.size()) bytes_[letter] = acsc[i + 1];
  }
}

char AcsTable::ByteOf(char letter) const {
  const auto index = static_cast<unsigned char>(letter);
  return index < bytes_.size() ? bytes_[index] : 0;
}

GlyphTable::GlyphTable(bool utf8, const AcsTable& acs, bool (*single_width)(char32_t)) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const Glyph ascii{Glyph::Kind::kAscii, static_cast<char32_t>(cp437::ToAscii(byte))};
    Glyph& glyph = glyphs_[code];
    if (utf8) {
      const char32_t character = cp437::ToUnicode(byte);
      // Without a width test every character counts as fitting; ASCII is never put to the test.
      const bool fits = character < 0x80 || single_width == nullptr || single_width(character);
      glyph = fits ? Glyph{Glyph::Kind::kUnicode, character} : ascii;
    } else if (code >= 0x20 && code < 0x7F) {
      // Printable ASCII stands for itself; 0x7F is left to the look-alike below.
      glyph = Glyph{Glyph::Kind::kAscii, static_cast<char32_t>(code)};
    } else if (const char letter = AcsLetterOf(byte); letter != 0 && acs.Has(letter)) {
      // 0xCD becomes 'q' here if acsc listed a byte for 'q'; otherwise it falls to its look-alike.
      glyph = Glyph{Glyph::Kind::kAcs, static_cast<char32_t>(letter)};
    } else {
      glyph = ascii;
    }
  }
}

std::string Utf8(char32_t c) { return utf8::Encode(c); }

}  // namespace tw::terminal
