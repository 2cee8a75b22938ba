// The keyboard, the clock and the speaker of the PC, as the program uses them.
// The terminal back end, the Windows console back end and the headless test machine implement them.
//
// Every wait (for a key or for time) can end the program: on the terminal a
// signal or a hang-up arriving meanwhile throws ProgramEnd out of it.
#pragma once

#include <ctime>
#include <string>

#include "platform/event.h"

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

}  // namespace key

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next waiting key or mouse event, or none at once when none is waiting.
  virtual Event ReadEvent() = 0;
  virtual bool KeyWaiting() = 0;
  // Throws away every key typed ahead.
  virtual void Flush() = 0;
  // Shows the screen, then sleeps until a key is waiting.
  virtual void WaitForInput() = 0;

  // Waits for the next key or mouse event and takes it.
  Event GetEvent() {
    for (;;) {
      Event event = ReadEvent();
      if (!event.empty()) return event;
      WaitForInput();
    }
  }
  // The same for a screen that takes no mouse: clicks and the wheel are
  // passed by, so that "any key" means a key.
  std::string GetKey() {
    for (;;) {
      Event event = GetEvent();
      if (!event.mouse()) return event.key();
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
