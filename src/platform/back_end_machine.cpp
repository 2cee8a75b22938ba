#include "platform/back_end_machine.h"

#include <algorithm>

namespace tw {

BackEndMachine::BackEndMachine(const char* window, const EnvironmentLookup& environment)
    : WaitingKeyboard(window), machine_(SystemMachine(screen_, palette_, *this, *this, *this, environment)) {}

void BackEndMachine::Finish(const ProgramEnd& end) {
  if (finished_) return;
  finished_ = true;
  PutScreenBack(end);
  if (end.kind == ProgramEnd::Kind::kKeepScreen) {
    WriteFinalScreen();
  } else if (!end.report.empty()) {
    WriteError(end.report + "\n");
  }
}

void BackEndMachine::Tone(int hertz, double ticks) {
  const double seconds = std::max(0.0, ticks * kTimerTick);
  presenter().Present();
  // The wait holds the program for what is left of the tone: all of it where
  // StartTone only starts it, nothing where it has played to its end.
  const double until = Now() + seconds;
  StartTone(hertz, seconds);
  Wait(std::max(0.0, until - Now()));
}

}  // namespace tw
