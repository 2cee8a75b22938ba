// Turns the Windows console's input records into the key strings of the PC
// keyboard (see platform/devices.h) and mouse events. A pure class: the
// console machine copies each KEY_EVENT_RECORD and MOUSE_EVENT_RECORD into the
// plain structs below and feeds them here, so the whole table is tested
// without a console.
#pragma once

#include <cstdint>
#include <string>

#include "platform/decoded_events.h"
#include "platform/event.h"

namespace tw::windows {

// The bits of dwControlKeyState the decoder looks at.
namespace control {
constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kRightCtrl = 0x0004;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kNumLock = 0x0020;
constexpr std::uint32_t kEnhanced = 0x0100;  // the grey cursor block, not the keypad
}  // namespace control

// The virtual-key codes the decoder knows by name.
namespace vk {
constexpr std::uint16_t kCancel = 0x03;  // Ctrl-Break
constexpr std::uint16_t kBack = 0x08;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kClear = 0x0C;  // keypad 5 with Num Lock off
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kControl = 0x11;
constexpr std::uint16_t kMenu = 0x12;  // Alt
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kPrior = 0x21;
constexpr std::uint16_t kNext = 0x22;
constexpr std::uint16_t kEnd = 0x23;
constexpr std::uint16_t kHome = 0x24;
constexpr std::uint16_t kLeft = 0x25;
constexpr std::uint16_t kUp = 0x26;
constexpr std::uint16_t kRight = 0x27;
constexpr std::uint16_t kDown = 0x28;
constexpr std::uint16_t kInsert = 0x2D;
constexpr std::uint16_t kDelete = 0x2E;
constexpr std::uint16_t kNumpad0 = 0x60;
constexpr std::uint16_t kNumpad9 = 0x69;
constexpr std::uint16_t kF1 = 0x70;
constexpr std::uint16_t kF12 = 0x7B;
}  // namespace vk

// One KEY_EVENT_RECORD.
struct KeyRecord {
  bool down = true;
  std::uint16_t repeat = 1;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  char16_t character = 0;  // UTF-16: a character beyond the BMP comes in two records
  std::uint32_t control = 0;
};

// The bits of dwButtonState and dwEventFlags the decoder looks at.
namespace mouse {
constexpr std::uint32_t kLeftButton = 0x0001;
constexpr std::uint32_t kMoved = 0x0001;
constexpr std::uint32_t kDoubleClick = 0x0002;
constexpr std::uint32_t kWheeled = 0x0004;
constexpr std::uint32_t kHorizontalWheel = 0x0008;
}  // namespace mouse

// One MOUSE_EVENT_RECORD; x and y count cells of the screen buffer from 0.
struct MouseRecord {
  int x = 0;
  int y = 0;
  std::uint32_t buttons = 0;  // the wheel's turn is the signed high word
  std::uint32_t control = 0;
  std::uint32_t flags = 0;
};

class ConsoleInput : public DecodedEvents {
 public:
  void Feed(const KeyRecord& record);
  void Feed(const MouseRecord& record);

 private:
  void KeyDown(const KeyRecord& record);
  void Character(char16_t unit);

  bool left_held_ = false;  // the left button, as the last mouse record had it
};

}  // namespace tw::windows
