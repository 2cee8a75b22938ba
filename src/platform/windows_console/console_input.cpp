#include "platform/windows_console/console_input.h"

#include <algorithm>
#include <utility>

#include "platform/devices.h"
#include "platform/typed_keys.h"

namespace tw::windows {

namespace {

// A held key repeats; a count beyond this is no key held but a broken record.
constexpr int kMostRepeats = 64;

// Half of a character beyond the BMP, which code page 437 has none of.
bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The cursor and editing keys, on the grey block or on the keypad.
const std::string* CursorKey(std::uint16_t virtual_key) {
  switch (virtual_key) {
    case vk::kUp: return &key::kUp;
    case vk::kDown: return &key::kDown;
    case vk::kLeft: return &key::kLeft;
    case vk::kRight: return &key::kRight;
    case vk::kHome: return &key::kHome;
    case vk::kEnd: return &key::kEnd;
    case vk::kPrior: return &key::kPageUp;
    case vk::kNext: return &key::kPageDown;
    case vk::kInsert: return &key::kInsert;
    case vk::kDelete: return &key::kDelete;
    default: return nullptr;
  }
}

// A key of the keypad, which with Alt held types a character by its number
// (the character comes when Alt is let go), rather than being a key itself.
bool IsKeypadDigit(const KeyRecord& record) {
  if (record.virtual_key >= vk::kNumpad0 && record.virtual_key <= vk::kNumpad9) return true;
  const bool cursor_block = (record.control & control::kEnhanced) != 0;
  return !cursor_block && (CursorKey(record.virtual_key) != nullptr || record.virtual_key == vk::kClear);
}

}  // namespace

void ConsoleInput::Feed(const KeyRecord& record) {
  if (!record.down) {
    // Alt let go after digits on the keypad: the character they numbered.
    if (record.virtual_key == vk::kMenu && record.character != 0) Character(record.character);
    return;
  }
  const int times = std::clamp<int>(record.repeat, 1, kMostRepeats);
  for (int i = 0; i < times; ++i) KeyDown(record);
}

void ConsoleInput::KeyDown(const KeyRecord& record) {
  const bool alt = (record.control & (control::kLeftAlt | control::kRightAlt)) != 0;
  const bool ctrl = (record.control & (control::kLeftCtrl | control::kRightCtrl)) != 0;
  const bool shift = (record.control & control::kShift) != 0;
  const std::uint16_t virtual_key = record.virtual_key;

  // The program knows no Shift, Ctrl or Alt with the cursor and function
  // keys, so a modified key counts as the plain one.
  if (virtual_key >= vk::kF1 && virtual_key <= vk::kF12)
    return Emit(key::Function(virtual_key - vk::kF1 + 1));
  if (alt && !ctrl && IsKeypadDigit(record)) return;
  if (const std::string* cursor = CursorKey(virtual_key)) return Emit(*cursor);
  switch (virtual_key) {
    // The console gives Esc no character under some hosts, so the key itself decides.
    case vk::kEscape: return Emit(key::kEsc);
    // Ctrl+Enter, and Ctrl-J under wine, carry a line feed: that code, which
    // a field takes as no key, as on a terminal.
    case vk::kReturn: return Emit(record.character == u'\n' ? typed::ControlKey('\n') : key::kEnter);
    case vk::kBack: return Emit(key::kBackspace);
    case vk::kTab:
      return Emit(shift ? key::Extended(0x0F) : key::kTab);  // Shift-Tab: the PC's back-tab
    // Ctrl-Break reaches the program through the control handler, as Esc.
    case vk::kCancel: return;
    case vk::kClear: return;
    default: break;
  }
  const char16_t character = record.character;
  // Shift, Ctrl and Alt alone, and a dead key waiting for its letter, carry
  // no character; the letter after a dead key brings the accented one.
  if (character == 0) return;
  if (alt && !ctrl) {
    // Alt and a letter or digit: the letter as the key is labelled, whatever
    // the character.
    const bool letter =
        (virtual_key >= 'A' && virtual_key <= 'Z') || (virtual_key >= '0' && virtual_key <= '9');
    if (const auto alt_key = typed::AltKey(letter ? virtual_key : character)) Emit(*alt_key);
    return;
  }
  // AltGr arrives as Ctrl and Alt together and types its character as is.
  if (character < 0x20 || character == 0x7F)
    return Emit(typed::ControlKey(static_cast<unsigned char>(character)));
  Character(character);
}

void ConsoleInput::Character(char16_t unit) {
  if (!IsSurrogate(unit)) Emit(typed::CharacterKey(unit));
}

void ConsoleInput::Feed(const MouseRecord& record) {
  constexpr std::uint32_t kModifiers =
      control::kLeftAlt | control::kRightAlt | control::kLeftCtrl | control::kRightCtrl | control::kShift;
  const bool modified = (record.control & kModifiers) != 0;
  const int row = record.y + 1, column = record.x + 1;
  if (record.flags & mouse::kWheeled) {
    const auto turn = static_cast<std::int16_t>(record.buttons >> 16);
    if (modified || turn == 0) return;
    return Emit(turn > 0 ? tw::mouse::WheelUp(row, column) : tw::mouse::WheelDown(row, column));
  }
  if (record.flags & mouse::kHorizontalWheel) return;
  const bool left = (record.buttons & mouse::kLeftButton) != 0;
  const bool pressed = left && !left_held_;
  left_held_ = left;
  // A press of the left button, also the second of a double click; moving
  // with it held, the other buttons, and anything done with Shift, Ctrl or
  // Alt held are no mouse events of ours.
  if (pressed && !modified && (record.flags & mouse::kMoved) == 0) Emit(tw::mouse::Click(row, column));
}

}  // namespace tw::windows
