// twconfig: the configuration program of the chat door, on a terminal.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/program.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_machine.h"

namespace {

// A fault of the program's own, or a resource it cannot run without.
constexpr int kInternalError = 70;

tw::ProgramEnd InternalError(const std::string& what) {
  return tw::ProgramEnd{kInternalError, tw::ProgramEnd::Kind::kReport, "twconfig: internal error: " + what};
}

// The run on the terminal and how it ended; an exception that escapes the
// program is a fault of ours, reported once the terminal is put back.
tw::ProgramEnd RunOnTerminal(tw::TerminalMachine& terminal) {
  try {
    return tw::RunProgram(terminal.machine());
  } catch (const std::exception& error) {
    return InternalError(error.what());
  } catch (...) {
    return InternalError("unknown exception");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
      std::puts("Usage: twconfig   (edits TWINTALK.CFG in the program's own directory; no options)");
      return 0;
    }
    std::fprintf(stderr, "twconfig: takes no arguments (got \"%s\"); try twconfig --help\n", argv[1]);
    return 2;
  }
  if (const auto problem = tw::TerminalMachine::CheckTerminal()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }

  try {
    tw::TerminalMachine terminal;
    const tw::ProgramEnd end = RunOnTerminal(terminal);
    terminal.Finish(end);
    return end.status;
  } catch (const tw::TerminalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Before the first screen, e.g. no descriptor left for the signal pipe;
    // whatever had been set up of the terminal is put back by now.
    std::fprintf(stderr, "%s\n", InternalError(error.what()).report.c_str());
    return kInternalError;
  }
}
