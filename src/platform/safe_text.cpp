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

// The format characters (Unicode's Cf): invisible, yet they reorder what
// follows them (U+202E shows "gpj.exe" as "exe.jpg") or hide text from the eye.
constexpr struct {
  char32_t first, last;
} kFormatCharacters[] = {{0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
                         {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
                         {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
                         {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
                         {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
                         {0xE0020, 0xE007F}};

bool IsFormatCharacter(char32_t character) {
  for (const auto& range : kFormatCharacters) {
    if (character >= range.first && character <= range.last) return true;
  }
  return false;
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
    // U+0080-U+009F, the C1 controls, and the format characters.
    return {next.length, next.character <= 0x9F || IsFormatCharacter(next.character)};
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

std::string QuotedCut(std::string_view text) {
  constexpr std::size_t kShownWhole = 100;
  constexpr std::size_t kShownOfMore = 80;
  if (text.size() <= kShownWhole) return Quoted(text);
  std::size_t cut = kShownOfMore;
  // Back to the first byte of a UTF-8 character the cut would split.
  for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
  return Quoted(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace tw
