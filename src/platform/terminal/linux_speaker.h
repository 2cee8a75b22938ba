// The PC speaker of a Linux virtual console: the kernel plays a tone of a given
// pitch and length for us (KDMKTONE). Elsewhere tones are silent.
#pragma once

#include <optional>

namespace tw::terminal {

// The KDMKTONE argument: length in milliseconds in the high 16 bits, the
// timer's divisor of 1193180 Hz in the low 16; empty for a pitch the timer
// cannot make or a tone too short to play.
std::optional<unsigned long> ConsoleToneArgument(int hertz, double seconds);

class ConsoleSpeaker {
 public:
  // Probes fd (the terminal) for a Linux virtual console.
  explicit ConsoleSpeaker(int fd);

  bool available() const { return available_; }
  // Starts the tone and returns at once; the kernel ends it. Nothing happens
  // off the console or where the system refuses (no access to the console).
  void Start(int hertz, double seconds) const;

 private:
  int fd_;
  bool available_ = false;
};

}  // namespace tw::terminal
