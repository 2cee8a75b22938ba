// What a typed character or control byte is to the program, whichever back
// end read it: the terminal's bytes and the Windows console's key events give
// the same key strings (see platform/devices.h).
#pragma once

#include <optional>
#include <string>

namespace tw::typed {

// A control byte (below 32, or DEL) as a key: Ctrl-C and Ctrl-\ are Esc,
// CR is Enter, DEL and BS are Backspace, NUL is extended key 3; the others
// stand for themselves.
std::string ControlKey(unsigned char byte);

// A printable character as its CP437 code; empty for one the code page lacks
// and for the glyphs of the codes that are keys (a typed ◘ ♪ ← is not
// Backspace, Enter or Esc).
std::string CharacterKey(char32_t character);

// Alt with a letter or digit: the PC's scan code for it, which follows the
// rows of the keyboard. Nothing for any other character.
std::optional<std::string> AltKey(char32_t character);

}  // namespace tw::typed
