// Code page 437, the character set of the PC text screen and of TWINTALK.CFG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::cp437 {

// The IBM PC glyph of a code as a Unicode code point (codes 1-31 and 127 are
// their graphic glyphs, 0 and 255 show as a blank).
char32_t ToUnicode(std::uint8_t code);

// The code of a typed Unicode character, if code page 437 has it. Control
// characters below 32 map to themselves.
std::optional<std::uint8_t> FromUnicode(char32_t character);

// A plain-ASCII look-alike of a code for terminals without UTF-8 (one
// printable ASCII character); box drawing gives + - |, shades give # and so on.
char ToAscii(std::uint8_t code);

// A UTF-8 text (a system message) in code page 437, for the screen; a
// character the code page lacks becomes '?'.
std::string FromUtf8(std::string_view text);

// Codes as the screen shows them (each its glyph), in UTF-8.
std::string ToUtf8(std::string_view codes);

// A UTF-8 text given by the SysOp in code page 437, refusing what it cannot be.
struct Utf8Reading {
  std::string codes;                // the text in code page 437, when it converted
  std::optional<char32_t> missing;  // the first character the code page lacks
  bool malformed = false;           // not UTF-8 (overlong forms and surrogates are none)
  bool ok() const { return !missing && !malformed; }
};
Utf8Reading ReadUtf8(std::string_view text);

}  // namespace tw::cp437
