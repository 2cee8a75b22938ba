#include "platform/safe_text.h"

#include <cstddef>

#include "platform/utf8.h"

namespace tw {

namespace {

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
  if (const utf8::Decoded next = utf8::DecodeOne(text.substr(at)); next.ok()) {
    // U+0080-U+009F, the C1 controls.
    return {next.length, next.character <= 0x9F};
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
      const bool doubled = at + 1 < text.size() &&
                           (text[at + 1] == '\\' || text[at + 1] == 'x' || PieceAt(text, at + 1).escaped);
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

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace tw
