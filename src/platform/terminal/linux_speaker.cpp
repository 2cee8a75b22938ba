#include "platform/terminal/linux_speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <cmath>

namespace tw::terminal {

namespace {
constexpr long kTimerHertz = 1193180;
}

std::optional<unsigned long> ConsoleToneArgument(int hertz, double seconds) {
  if (hertz <= 0) return std::nullopt;
  const long divisor = kTimerHertz / hertz;
  if (divisor < 1 || divisor > 0xFFFF) return std::nullopt;
  const long milliseconds = std::lround(seconds * 1000);
  if (milliseconds < 1) return std::nullopt;
  const unsigned long length = milliseconds > 0xFFFF ? 0xFFFF : static_cast<unsigned long>(milliseconds);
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
