/*
 * Builds the one-sentence report for a run that was cut short, its middle part chosen by the cause
 * and its exit status taken over from the interruption.
 */
#include "app/interruption_report.h"

#include <string>

namespace tw {

namespace {

std::string Why(const Interruption& interruption) {
  using Cause = Interruption::Cause;
  switch (interruption.cause) {
    case Cause::kSignal: return "ended by " + interruption.signal;
    case Cause::kHangUp: return "ended by SIGHUP";
    case Cause::kConsoleClosed: return "ended as the console window was closed";
    case Cause::kLoggedOff: return "ended as the SysOp logged off";
    case Cause::kShutDown: return "ended as Windows shut down";
    case Cause::kLeftAtNotice: return "left while the " + interruption.window + " was too small";
  }
  // A cause that no case returns for still gives a report that reads as a whole sentence.
  return "ended";
}

}  // namespace

ProgramEnd InterruptedEnd(const Interruption& interruption) {
  return ProgramEnd{interruption.status, ProgramEnd::Kind::kReport,
                    "twconfig: " + Why(interruption) + "; changes not yet saved were not written."};
}

}  // namespace tw
