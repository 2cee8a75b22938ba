#include "platform/safe_text.h"

#include <cstddef>

namespace tw {

namespace {

// The length of the well-formed UTF-8 character at `at` (no overlong forms,
// no surrogates, nothing above U+10FFFF), 0 when the bytes there are none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// One character of the text: its bytes, and whether they go out as \xHH.
struct Piece {
  std::size_t length;
  bool escaped;
};

Piece PieceAt(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {1, byte < 0x20 || byte == 0x7F};
  if (const std::size_t length = Utf8Length(text, at); length > 0) {
    // U+0080-U+009F are C2 80 - C2 9F.
    return {length, byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F};
  }
  // A byte of no UTF-8 character: an 8-bit terminal takes 0x80-0x9F as C1.
  return {1, byte <= 0x9F};
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\\') {
      // A backslash is doubled where it would otherwise read as the start of
      // what follows: C:\ before an escaped ESC is C:\\\x1b, not C:\\x1b.
      const bool doubled = at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == 'x' ||
                                                    PieceAt(text, at + 1).escaped);
      out += doubled ? "\\\\" : "\\";
      ++at;
      continue;
    }
    const Piece piece = PieceAt(text, at);
    for (std::size_t i = 0; i < piece.length; ++i) {
      if (piece.escaped) AppendEscaped(out, static_cast<unsigned char>(text[at + i]));
      else out += text[at + i];
    }
    at += piece.length;
  }
  return out;
}

}  // namespace tw
