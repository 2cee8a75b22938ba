// twconfig: the configuration program of the chat door, on a terminal, or
// from a script with the command line's modes.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/locale_charset.h"
#include "platform/processes.h"
#include "platform/program_path.h"
#include "platform/safe_text.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_machine.h"

namespace {

int RunMenus(const std::optional<tw::ConfigLocation>& location) {
  if (const auto problem = tw::terminal::TerminalMachine::CheckTerminal()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  try {
    tw::terminal::TerminalMachine terminal;
    const tw::ProgramEnd end = tw::RunMenusOn(terminal.machine(), location);
    terminal.Finish(end);
    return end.status;
  } catch (const tw::terminal::TerminalError& error) {
    std::fprintf(stderr, "%s\n", tw::Printable(error.what()).c_str());  // it may name TERM's value
    return 1;
  } catch (const std::exception& error) {
    // Before the first screen, e.g. no descriptor left for the signal pipe;
    // whatever had been set up of the terminal is put back by now.
    std::fprintf(stderr, "%s\n", tw::InternalError(error.what()).report.c_str());
    return tw::kInternalErrorStatus;
  }
}

// No locale is loaded: the conversion is the program's own, and only the
// character set the locale names matters.
bool TextOutputIsUtf8() { return tw::LocaleNamesUtf8(tw::SystemEnvironment); }

}  // namespace

int main(int argc, char** argv) {
  tw::EntryHost host{{std::cout, std::cerr, tw::SystemFileSystem(), tw::SystemEnvironment,
                      tw::ExecutablePath(), tw::CurrentDirectory(), tw::terminal::HoldingEndings},
                     TextOutputIsUtf8,
                     RunMenus,
                     tw::terminal::WhyLinesInstead,
                     tw::SystemProcesses(),
                     nullptr,
                     [] { return isatty(STDOUT_FILENO) != 0; }};
  return tw::RunTwconfig(std::vector<std::string>(argv + 1, argv + argc), host);
}
