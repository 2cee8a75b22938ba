/*
 * Feeds hand-made console key and mouse records to a ConsoleInput and compares the key strings it
 * queues with the expected ones. KeysOf does this for a whole sequence with a fresh ConsoleInput,
 * so nothing held over from one case, such as a pressed mouse button, can affect the next. Within
 * one sequence the order counts: dead keys, Alt with keypad digits, and held buttons are told by
 * several records together. An empty list of keys means that the records must give no key.
 */
#include "platform/windows_console/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices.h"

namespace tw::windows {
namespace {

using Keys = std::vector<Event>;

// The second field is the repeat count, one for an ordinary press; the cases for held keys build
// their KeyRecord by hand to change it.
KeyRecord Down(std::uint16_t virtual_key, char16_t character = 0, std::uint32_t state = 0) {
  return KeyRecord{true, 1, virtual_key, 0, character, state};
}
// A release can carry a character too. It gives no key, except when Alt is let go after digits on
// the keypad.
KeyRecord Up(std::uint16_t virtual_key, char16_t character = 0, std::uint32_t state = 0) {
  return KeyRecord{false, 1, virtual_key, 0, character, state};
}

// One template serves key and mouse records, since Feed accepts both. All records go in before the
// first event is taken out, so the result also shows that the queue keeps their order.
template <typename Record>
Keys KeysOf(const std::vector<Record>& records) {
  ConsoleInput input;
  for (const Record& record : records) input.Feed(record);
  Keys keys;
  while (input.HasEvent()) keys.push_back(input.PopEvent());
  return keys;
}

constexpr std::uint32_t kEnhanced = control::kEnhanced;
// Windows reports AltGr as the right Alt together with the left Ctrl. The pair has to be
// recognised before either modifier alone, or AltGr+Q would become an Alt key instead of typing
// its @.
constexpr std::uint32_t kAltGr = control::kRightAlt | control::kLeftCtrl;
constexpr std::uint16_t kVkPacket = 0xE7;  // a character typed by a program or pasted
constexpr std::uint16_t kVkOemComma = 0xBC;
constexpr std::uint16_t kVkOemBackslash = 0xDC;

struct KeyCase {
  const char* what;
  KeyRecord record;
  Keys keys;
};

TEST(ConsoleInputTest, EachKeyGivesTheKeyStringThePcGives) {
  // The character often decides over the virtual key: kReturn with a carriage return is Enter, but
  // with a line feed it is "\n". Alt works the other way round: 'A' with the character q gives
  // Extended(0x1E), the code for A. Typed text ends up in code page 437, so ä becomes the byte
  // 0x84, while € has no place there and gives nothing. 0xD83D is only the first half of a UTF-16
  // surrogate pair, so it gives nothing either.
  const std::vector<KeyCase> cases = {
      {"a letter", Down('A', u'a'), {"a"}},
      {"a capital", Down('A', u'A', control::kShift), {"A"}},
      {"a digit", Down('7', u'7'), {"7"}},
      {"Up on the grey block", Down(vk::kUp, 0, kEnhanced), {key::kUp}},
      {"Up on the keypad", Down(vk::kUp), {key::kUp}},
      {"Down", Down(vk::kDown, 0, kEnhanced), {key::kDown}},
      {"Left", Down(vk::kLeft, 0, kEnhanced), {key::kLeft}},
      {"Right", Down(vk::kRight, 0, kEnhanced), {key::kRight}},
      {"Home", Down(vk::kHome, 0, kEnhanced), {key::kHome}},
      {"End", Down(vk::kEnd, 0, kEnhanced), {key::kEnd}},
      {"PgUp", Down(vk::kPrior, 0, kEnhanced), {key::kPageUp}},
      {"PgDn", Down(vk::kNext, 0, kEnhanced), {key::kPageDown}},
      {"Ins", Down(vk::kInsert, 0, kEnhanced), {key::kInsert}},
      {"Del", Down(vk::kDelete, 0, kEnhanced), {key::kDelete}},
      {"Ctrl+Right counts as Right", Down(vk::kRight, 0, kEnhanced | control::kLeftCtrl), {key::kRight}},
      {"F1", Down(vk::kF1), {key::Function(1)}},
      {"F10", Down(vk::kF1 + 9), {key::Function(10)}},
      {"F12", Down(vk::kF12), {key::Function(12)}},
      {"Shift+F5 counts as F5", Down(vk::kF1 + 4, 0, control::kShift), {key::Function(5)}},
      {"Esc with its character", Down(vk::kEscape, 0x1B), {key::kEsc}},
      {"Esc without one", Down(vk::kEscape), {key::kEsc}},
      {"Enter", Down(vk::kReturn, u'\r'), {key::kEnter}},
      {"Enter on the keypad", Down(vk::kReturn, u'\r', kEnhanced), {key::kEnter}},
      {"Ctrl+Enter is the line feed it carries, not Enter",
       Down(vk::kReturn, u'\n', control::kLeftCtrl),
       {"\n"}},
      {"Ctrl-J, which wine gives as Enter with a line feed", Down(vk::kReturn, u'\n'), {"\n"}},
      {"Backspace", Down(vk::kBack, 0x08), {key::kBackspace}},
      {"Ctrl+Backspace", Down(vk::kBack, 0x7F, control::kLeftCtrl), {key::kBackspace}},
      {"Tab", Down(vk::kTab, u'\t'), {key::kTab}},
      {"Shift+Tab is the back-tab", Down(vk::kTab, u'\t', control::kShift), {key::Extended(0x0F)}},
      {"Ctrl-C is Esc", Down('C', 0x03, control::kLeftCtrl), {key::kEsc}},
      {"Ctrl-\\ is Esc", Down(kVkOemBackslash, 0x1C, control::kRightCtrl), {key::kEsc}},
      {"Ctrl+A is its control code", Down('A', 0x01, control::kLeftCtrl), {"\x01"}},
      {"Alt+X", Down('X', u'x', control::kLeftAlt), {key::Extended(0x2D)}},
      {"Alt+Q with the right Alt", Down('Q', u'q', control::kRightAlt), {key::Extended(0x10)}},
      {"Alt+1", Down('1', u'1', control::kLeftAlt), {key::Extended(0x78)}},
      {"Alt+A by the key's label, whatever it types",
       Down('A', u'q', control::kLeftAlt),
       {key::Extended(0x1E)}},
      {"Alt with a comma is no key", Down(kVkOemComma, u',', control::kLeftAlt), {}},
      {"AltGr types its character", Down('Q', u'@', kAltGr), {"@"}},
      {"AltGr+ß is the backslash", Down(0xDB, u'\\', kAltGr), {"\\"}},
      {"AltGr with nothing on the key", Down('A', 0, kAltGr), {}},
      {"an accented letter in CP437", Down(0xDE, u'ä'), {"\x84"}},
      {"a character CP437 lacks", Down('E', u'€', kAltGr), {}},
      {"the glyph of a key is no key", Down(kVkPacket, u'◘'), {}},
      {"Shift alone", Down(vk::kShift, 0, control::kShift), {}},
      {"Ctrl alone", Down(vk::kControl, 0, control::kLeftCtrl), {}},
      {"Alt alone", Down(vk::kMenu, 0, control::kLeftAlt), {}},
      {"a key let go", Up('A', u'a'), {}},
      {"Ctrl-Break comes through the handler", Down(vk::kCancel, 0x03, control::kLeftCtrl), {}},
      {"keypad 5 with Num Lock off", Down(vk::kClear), {}},
      {"a held key repeats", KeyRecord{true, 3, 'A', 0, u'a', 0}, {"a", "a", "a"}},
      {"a record that repeats no times is still its key once", KeyRecord{true, 0, 'A', 0, u'a', 0}, {"a"}},
      {"half a character beyond the BMP", Down(kVkPacket, 0xD83D), {}},
  };
  for (const KeyCase& each : cases) {
    EXPECT_EQ(KeysOf(std::vector{each.record}), each.keys) << each.what;
  }
}

// 65535 is the largest count a 16-bit repeat field can hold. The test fixes only the range, at
// least one key and at most 64, so the exact limit may change within it.
TEST(ConsoleInputTest, AnAbsurdRepeatCountTypesABoundedNumberOfKeys) {
  const Keys keys = KeysOf(std::vector{KeyRecord{true, 65535, 'A', 0, u'a', 0}});
  EXPECT_GE(keys.size(), 1u);
  EXPECT_LE(keys.size(), 64u);
}

TEST(ConsoleInputTest, ADeadKeyWaitsAndTheNextLetterBringsTheAccentedOne) {
  // This is the same code as kVkOemBackslash above: what such a key types depends on the keyboard
  // layout, so the code alone cannot tell the character. The dead key itself comes with character
  // 0 and gives nothing; the E after it already carries ê, which is 0x88 in code page 437. The
  // release of E carries ê as well and must not type it twice.
  constexpr std::uint16_t kVkCircumflex = 0xDC;
  EXPECT_EQ(KeysOf(std::vector{Down(kVkCircumflex), Up(kVkCircumflex), Down('E', u'ê'), Up('E', u'ê')}),
            (Keys{"\x88"}));
}

TEST(ConsoleInputTest, AltAndDigitsOnTheKeypadTypeTheCharacterTheyNumber) {
  // The character is taken from the record that lets Alt go, not worked out from the digits: in
  // the second sequence End, Down and PgDn are the keypad's 1, 2 and 3, yet the release carries ▒
  // and the result is its code 0xB1. The enhanced flag separates the two blocks: without it End
  // under Alt is a digit, with it End is the cursor key.
  const std::uint32_t alt = control::kLeftAlt;
  // Alt+0228 with Num Lock on: the keypad digits themselves are no keys.
  EXPECT_EQ(KeysOf(std::vector{Down(vk::kMenu, 0, alt), Down(vk::kNumpad0, 0, alt | control::kNumLock),
                               Down(vk::kNumpad0 + 2, 0, alt | control::kNumLock),
                               Down(vk::kNumpad0 + 2, 0, alt | control::kNumLock),
                               Down(vk::kNumpad0 + 8, 0, alt | control::kNumLock), Up(vk::kMenu, u'ä')}),
            (Keys{"\x84"}));
  // With Num Lock off the same keys say End, Down and PgDn, and are still no cursor keys.
  EXPECT_EQ(KeysOf(std::vector{Down(vk::kMenu, 0, alt), Down(vk::kEnd, 0, alt), Down(vk::kDown, 0, alt),
                               Down(vk::kNext, 0, alt), Up(vk::kMenu, u'▒')}),
            (Keys{"\xB1"}));
  // The grey block's keys with Alt are the keys.
  EXPECT_EQ(KeysOf(std::vector{Down(vk::kEnd, 0, alt | kEnhanced)}), (Keys{key::kEnd}));
}

TEST(ConsoleInputTest, APasteArrivesAsManyEventsAndTypesEachCharacter) {
  std::vector<KeyRecord> paste;
  // Each character comes as a press and a release, all with the same virtual key, so only the
  // character tells them apart. The carriage return must still become Enter although its key is
  // not kReturn.
  for (const char16_t c : std::u16string(u"Sü 1\r")) {
    paste.push_back(Down(kVkPacket, c));
    paste.push_back(Up(kVkPacket, c));
  }
  EXPECT_EQ(KeysOf(paste), (Keys{"S", "\x81", " ", "1", key::kEnter}));
}

TEST(ConsoleInputTest, FlushDropsTheKeysWaiting) {
  ConsoleInput input;
  input.Feed(Down('A', u'a'));
  input.Feed(Down(vk::kUp, 0, kEnhanced));
  input.Flush();
  EXPECT_FALSE(input.HasEvent());
  // A key fed after the flush shows that the input still works, and getting "b" rather than "a"
  // that nothing older was left in front of it.
  input.Feed(Down('B', u'b'));
  EXPECT_EQ(input.PopEvent(), "b");
}

// The parameters put flags before state because more cases need flags; MouseRecord has them the
// other way round, so the two are swapped here.
MouseRecord Mouse(int x, int y, std::uint32_t buttons, std::uint32_t flags = 0, std::uint32_t state = 0) {
  return MouseRecord{x, y, buttons, state, flags};
}

// A case holds a sequence because a click is a change from button up to button down, which one
// record cannot show.
struct MouseCase {
  const char* what;
  std::vector<MouseRecord> records;
  Keys keys;
};

TEST(ConsoleInputTest, TheLeftButtonAndTheWheelAreTheMouseKeys) {
  const std::uint32_t left = mouse::kLeftButton;
  const std::uint32_t right = 0x0002;
  // The high 16 bits hold the signed turn of the wheel, and its sign tells up from down. -120 is
  // converted to unsigned before the shift, giving 0xFF880000, against 0x00780000 for 120.
  const std::uint32_t wheel_up = 120u << 16, wheel_down = static_cast<std::uint32_t>(-120) << 16;
  // Records count x and y from 0, while the keys name row then column from 1: x 4, y 0 becomes
  // Click(1, 5). Only the press counts, so dragging from x 1, y 1 stays the single Click(2, 2),
  // and pressing the right button while the left is held adds nothing. With Shift or Ctrl down the
  // mouse gives no key in these cases.
  const std::vector<MouseCase> cases = {
      {"a press of the left button on a cell", {Mouse(4, 0, left)}, {tw::mouse::Click(1, 5)}},
      {"its release", {Mouse(4, 0, left), Mouse(4, 0, 0)}, {tw::mouse::Click(1, 5)}},
      {"the corner of the page", {Mouse(79, 24, left)}, {tw::mouse::Click(25, 80)}},
      {"a double click is two presses",
       {Mouse(9, 3, left), Mouse(9, 3, 0), Mouse(9, 3, left, mouse::kDoubleClick)},
       {tw::mouse::Click(4, 10), tw::mouse::Click(4, 10)}},
      {"moving with the button held",
       {Mouse(1, 1, left), Mouse(2, 1, left, mouse::kMoved)},
       {tw::mouse::Click(2, 2)}},
      {"moving alone", {Mouse(2, 1, 0, mouse::kMoved)}, {}},
      {"the right button", {Mouse(2, 1, right)}, {}},
      {"the right button while the left is held",
       {Mouse(2, 1, left), Mouse(2, 1, left | right)},
       {tw::mouse::Click(2, 3)}},
      {"Shift and a click", {Mouse(2, 1, left, 0, control::kShift)}, {}},
      {"the wheel turned up", {Mouse(5, 6, wheel_up, mouse::kWheeled)}, {tw::mouse::WheelUp(7, 6)}},
      {"the wheel turned down", {Mouse(5, 6, wheel_down, mouse::kWheeled)}, {tw::mouse::WheelDown(7, 6)}},
      {"the wheel tilted", {Mouse(5, 6, wheel_up, mouse::kHorizontalWheel)}, {}},
      {"Ctrl and the wheel", {Mouse(5, 6, wheel_up, mouse::kWheeled, control::kLeftCtrl)}, {}},
  };
  for (const MouseCase& each : cases) EXPECT_EQ(KeysOf(each.records), each.keys) << each.what;
}

}  // namespace
}  // namespace tw::windows
