#include "platform/cp437.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/utf8.h"

namespace tw::cp437 {

namespace {

// The glyphs the PC's character generator draws for the control codes: 0 is
// blank, the rest are the smileys, card suits, arrows and so on.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00 blank ☺☻♥♦♣♠•
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08 ◘○◙♂♀♪♫☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10 ►◄↕‼¶§▬↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18 ↑↓→←∟↔▲▼
};

constexpr char32_t kDeleteGlyph = 0x2302;  // ⌂

// Codes 128-255: accented letters, box drawing, Greek and mathematics; 255 is
// a blank.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80 Çüéâäàåç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88 êëèïîìÄÅ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90 ÉæÆôöòûù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98 ÿÖÜ¢£¥₧ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0 áíóúñÑªº
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8 ¿⌐¬½¼¡«»
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0 ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8 ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0 └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8 ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0 ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8 ╪┘┌█▄▌▐▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0 αßΓπΣσµτ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8 ΦΘΩδ∞φε∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0 ≡±≥≤⌠⌡÷≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8 °∙·√ⁿ²■ blank
};

// Characters that other systems use for the same glyph, so that a SysOp who
// types them gets the character the door shows.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {0x03B2, 0xE1},  // β Greek beta for ß
    {0x03BC, 0xE6},  // μ Greek mu for the micro sign µ
    {0x2126, 0xEA},  // Ω ohm sign for Greek omega
    {0x2211, 0xE4},  // ∑ summation for Greek sigma
    {0x03D5, 0xED},  // ϕ phi symbol for φ
    {0x2205, 0xED},  // ∅ empty set, drawn with φ on the PC
    {0x00F8, 0xED},  // ø, written with φ where the code page has none
    {0x2208, 0xEE},  // ∈ element of, drawn with ε
    {0x25B6, 0x10},  // ▶ for ►
    {0x25C0, 0x11},  // ◀ for ◄
};

// For terminals without UTF-8: one printable ASCII character per code, 16 a line.
constexpr std::string_view kAscii =
    " oo*****#o#????*"   // 0x00 blank ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS-|^v><L-^v"   // 0x10 ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
    " !\"#$%&'()*+,-./"  // 0x20
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~^"   // 0x70 ⌂
    "CueaaaaceeeiiiAA"   // 0x80 ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf"   // 0x90 ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--%%!<>"   // 0xA0 áíóúñÑªº¿⌐¬½¼¡«»
    "###|++++++|+++++"   // 0xB0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++-++"   // 0xC0 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#####"   // 0xD0 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "aBGpSsutFOOd8fen"   // 0xE0 αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><||/~o..vn2# ";  // 0xF0 ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ blank
static_assert(kAscii.size() == 256);

// Code points from U+0080 up to the code that shows them.
const std::unordered_map<char32_t, std::uint8_t>& CodesOfGlyphs() {
  static const std::unordered_map<char32_t, std::uint8_t> codes = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    for (const auto& [character, code] : kLookAlikes) map[character] = code;
    for (int code = 1; code < 256; ++code) {
      const char32_t glyph = ToUnicode(static_cast<std::uint8_t>(code));
      if (glyph >= 0x80) map[glyph] = static_cast<std::uint8_t>(code);
    }
    return map;
  }();
  return codes;
}

}  // namespace

char32_t ToUnicode(std::uint8_t code) {
  if (code < 0x20) return kControlGlyphs[code];
  if (code < 0x7f) return code;
  if (code == 0x7f) return kDeleteGlyph;
  return kHighGlyphs[code - 0x80];
}

std::optional<std::uint8_t> FromUnicode(char32_t character) {
  // Control characters are typed keys (Tab is 9), not the glyphs of their codes.
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  const auto& codes = CodesOfGlyphs();
  const auto found = codes.find(character);
  if (found == codes.end()) return std::nullopt;
  return found->second;
}

char ToAscii(std::uint8_t code) { return kAscii[code]; }

std::string FromUtf8(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded next = utf8::DecodeOne(text.substr(at));
    const auto code = next.ok() ? FromUnicode(next.character) : std::nullopt;
    result.push_back(code ? static_cast<char>(*code) : '?');
    at += next.ok() ? next.length : 1;
  }
  return result;
}

Utf8Reading ReadUtf8(std::string_view text) {
  Utf8Reading reading;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded next = utf8::DecodeOne(text.substr(at));
    if (!next.ok()) {
      reading.malformed = true;
      return reading;
    }
    const auto code = FromUnicode(next.character);
    if (!code) {
      reading.missing = next.character;
      return reading;
    }
    reading.codes.push_back(static_cast<char>(*code));
    at += next.length;
  }
  return reading;
}

std::string ToUtf8(std::string_view codes) {
  std::string out;
  for (const char code : codes) out += utf8::Encode(ToUnicode(static_cast<std::uint8_t>(code)));
  return out;
}

}  // namespace tw::cp437
