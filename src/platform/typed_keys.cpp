#include "platform/typed_keys.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/devices.h"

namespace tw::typed {

std::string ControlKey(unsigned char byte) {
  switch (byte) {
    case 0x00:
      // Ctrl+Space and Ctrl+@: the PC gives that key as extended key 3, and a
      // lone zero would read as half an extended key.
      return key::Extended('\x03');
    // Ctrl-C and Ctrl-\ reach the program as keys and mean Esc: the way out
    // that asks before edits are lost, never an end that loses them.
    case 0x03:
    case 0x1c: return key::kEsc;
    case '\r': return key::kEnter;
    case 0x7f:  // Backspace on most terminals
    case 0x08:  // and on the rest
      return key::kBackspace;
    default: return std::string(1, static_cast<char>(byte));
  }
}

std::string CharacterKey(char32_t character) {
  const auto code = cp437::FromUnicode(character);
  if (!code || *code == 0x08 || *code == 0x0d || *code == 0x1b) return {};
  return std::string(1, static_cast<char>(*code));
}

std::optional<std::string> AltKey(char32_t character) {
  struct Row {
    std::string_view keys;
    int first_scan_code;
  };
  static constexpr Row kRows[] = {
      {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1e}, {"zxcvbnm", 0x2c}, {"1234567890-=", 0x78}};
  if (character >= 0x80) return std::nullopt;
  const char lower =
      static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
  for (const Row& row : kRows) {
    const auto at = row.keys.find(lower);
    if (at != std::string_view::npos) {
      return key::Extended(static_cast<char>(row.first_scan_code + static_cast<int>(at)));
    }
  }
  return std::nullopt;
}

}  // namespace tw::typed
