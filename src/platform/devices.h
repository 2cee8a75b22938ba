// The keyboard, the clock and the speaker of the PC, as the program uses them.
// The terminal backend and the headless test backend implement them.
//
// Every wait (for a key or for time) can end the program: on the terminal a
// signal or a hang-up arriving meanwhile throws ProgramEnd out of it.
#pragma once

#include <ctime>
#include <string>

namespace tw {

// Key strings exactly as the program compares them: "" when no key is
// waiting, one character for an ordinary key, or a zero character followed by
// the scan code for an extended key.
namespace key {
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline std::string Extended(char scan) { return std::string(1, '\0') + scan; }
inline const std::string kUp = Extended('H');
inline const std::string kDown = Extended('P');
inline const std::string kLeft = Extended('K');
inline const std::string kRight = Extended('M');
inline const std::string kHome = Extended('G');
inline const std::string kEnd = Extended('O');
inline const std::string kPageUp = Extended('I');
inline const std::string kPageDown = Extended('Q');
inline const std::string kInsert = Extended('R');
inline const std::string kDelete = Extended('S');
// F1-F10 are scan codes 0x3B-0x44, F11 and F12 are 0x85 and 0x86.
inline std::string Function(int n) {
  return Extended(static_cast<char>(n <= 10 ? 0x3A + n : 0x85 + (n - 11)));
}
inline bool IsExtended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }

// The mouse arrives among the keys, as key strings no key of the PC can give:
// a zero, 0xFF, what happened, then the row and the column (1-255, counted
// from the top left, one byte each). A screen that compares keys passes them
// by; only the menus and the user lists take them.
enum class MouseKind : char { kClick = 'c', kWheelUp = 'u', kWheelDown = 'd' };
inline std::string Mouse(MouseKind kind, int row, int column) {
  const auto byte = [](int value) { return static_cast<char>(value < 1 ? 1 : value > 255 ? 255 : value); };
  return std::string{'\0', '\xFF', static_cast<char>(kind), byte(row), byte(column)};
}
// A press of the left button on a cell.
inline std::string Click(int row, int column) { return Mouse(MouseKind::kClick, row, column); }
inline std::string WheelUp(int row = 1, int column = 1) { return Mouse(MouseKind::kWheelUp, row, column); }
inline std::string WheelDown(int row = 1, int column = 1) { return Mouse(MouseKind::kWheelDown, row, column); }
inline bool IsMouse(const std::string& k) { return k.size() == 5 && k[0] == '\0' && k[1] == '\xFF'; }
inline MouseKind MouseKindOf(const std::string& k) { return static_cast<MouseKind>(k[2]); }
inline int MouseRow(const std::string& k) { return static_cast<unsigned char>(k[3]); }
inline int MouseColumn(const std::string& k) { return static_cast<unsigned char>(k[4]); }
inline bool IsClick(const std::string& k) { return IsMouse(k) && MouseKindOf(k) == MouseKind::kClick; }
inline bool IsWheelUp(const std::string& k) { return IsMouse(k) && MouseKindOf(k) == MouseKind::kWheelUp; }
inline bool IsWheelDown(const std::string& k) { return IsMouse(k) && MouseKindOf(k) == MouseKind::kWheelDown; }
}  // namespace key

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next waiting key, or "" at once when none is waiting.
  virtual std::string ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
  // Throws away every key typed ahead.
  virtual void Flush() = 0;
  // Shows the screen, then sleeps until a key is waiting.
  virtual void WaitForInput() = 0;

  // Waits for the next key and takes it.
  std::string GetKey() {
    for (;;) {
      std::string k = ReadKey();
      if (!k.empty()) return k;
      WaitForInput();
    }
  }
  // The same for a screen that takes no mouse: clicks and the wheel are
  // passed by, so that "any key" means a key.
  std::string GetTypedKey() {
    for (;;) {
      std::string k = GetKey();
      if (!key::IsMouse(k)) return k;
    }
  }
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic clock.
  virtual double Now() = 0;
  // The date and time of day on the wall clock, as the SysOp reads it (local
  // time), e.g. to name a file after the moment it was put aside.
  virtual std::tm LocalTime() = 0;
  // Shows the screen and lets the given time pass.
  virtual void Wait(double seconds) = 0;
  // As Wait, but ends early when a key is waiting (the key stays waiting).
  // True when a key ended it.
  virtual bool WaitUnlessKey(double seconds) = 0;
};

// One tick of the PC's timer, in seconds.
constexpr double kTimerTick = 1.0 / 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone of the given frequency for the given number of timer ticks; returns
  // when it has played (silence where the machine has no speaker to use).
  virtual void Tone(int hertz, double ticks) = 0;
  // The console bell.
  virtual void Bell() = 0;
};

}  // namespace tw
