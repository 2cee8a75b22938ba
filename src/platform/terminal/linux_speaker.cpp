#include "platform/terminal/linux_speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

namespace tw::terminal {

namespace {
constexpr long kTimerHertz = 1193180;
}

std::optional<unsigned long> ConsoleToneArgument(int hertz, double seconds) {
  if (hertz <= 0) return std::nullopt;
  const long divisor = kTimerHertz / hertz;
  if (divisor < 1 || divisor > 0xFFFF) return std::nullopt;
  // Rounded to whole milliseconds here rather than by lround, which alone
  // would tie the program to the shared maths library.
  const double milliseconds = seconds * 1000;
  if (!(milliseconds >= 0.5)) return std::nullopt;  // no tone at all, or no number
  const unsigned long length =
      milliseconds >= 0xFFFF ? 0xFFFF : static_cast<unsigned long>(milliseconds + 0.5);
  return (length << 16) | static_cast<unsigned long>(divisor);
}

ConsoleSpeaker::ConsoleSpeaker(int fd) : fd_(fd) {
  char keyboard_type = 0;
  available_ = ioctl(fd_, KDGKBTYPE, &keyboard_type) == 0;
}

void ConsoleSpeaker::Start(int hertz, double seconds) const {
  if (!available_) return;
  if (const auto argument = ConsoleToneArgument(hertz, seconds)) {
    ioctl(fd_, KDMKTONE, *argument);  // refused without access to the console: silence
  }
}

}  // namespace tw::terminal
