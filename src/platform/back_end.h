// What a back end that carries the menus gives the program: its machine, the
// screen put back when the program ends, and, as values, why it cannot start
// or why it ended the program before the SysOp was done; the program words
// those for the SysOp.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/machine.h"

namespace tw {

// Why a back end ended the program at a wait, where the file is never half
// written: thrown from the wait, and worded once by the program.
struct Interruption {
  enum class Cause {
    kSignal,         // `signal` names it (SIGTERM ...)
    kHangUp,         // the terminal went away, as on SIGHUP
    kConsoleClosed,  // the console window was closed
    kLoggedOff,      // the SysOp logged off Windows
    kShutDown,       // Windows shut down
    kLeftAtNotice,   // y to the size notice's question
  };
  Cause cause = Cause::kSignal;
  int status = 0;      // the exit status, as the signal (or the one standing for it) gives on Unix
  std::string signal;  // kSignal
  std::string window;  // kLeftAtNotice: what the SysOp calls the window ("terminal")
};

// The back end cannot start here; what() is a message for the SysOp.
class BackEndError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MenusBackEnd {
 public:
  virtual ~MenusBackEnd() = default;

  virtual Machine& machine() = 0;
  // Puts the screen back, then leaves the program's last screen on it
  // (kKeepScreen) or writes the report to standard error (kReport). Only the
  // first call does anything.
  virtual void Finish(const ProgramEnd& end) = 0;
};

// Why the menus cannot run on standard input and output, of which `input`
// and `output` tell whether each is a `device` ("terminal"), and where to run
// the program instead ("from a terminal"); nothing when both are.
std::optional<std::string> WhyNotFullScreen(bool input, bool output, const std::string& device,
                                            const std::string& where);

}  // namespace tw
