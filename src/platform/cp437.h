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

}  // namespace tw::cp437
