// twconfig: the configuration program of the chat door, on a terminal, or
// from a script with the command line's modes.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/locale_charset.h"
#include "platform/processes.h"
#include "platform/program_path.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_machine.h"

namespace {

// No locale is loaded: the conversion is the program's own, and only the
// character set the locale names matters.
bool TextOutputIsUtf8() { return tw::LocaleNamesUtf8(tw::SystemEnvironment); }

}  // namespace

int main(int argc, char** argv) {
  // (The system apart: GCC 12 at -O3 wrongly warns of an uninitialized
  // std::function when all of it is one aggregate.)
  const tw::CommandSystem system{std::cout,
                                 std::cerr,
                                 tw::SystemFileSystem(),
                                 tw::SystemEnvironment,
                                 tw::ExecutablePath(),
                                 tw::CurrentDirectory(),
                                 tw::terminal::HoldingEndings};
  tw::EntryHost host{system,
                     TextOutputIsUtf8,
                     tw::terminal::TerminalMachine::CheckTerminal,
                     [] { return std::make_unique<tw::terminal::TerminalMachine>(tw::SystemEnvironment); },
                     tw::terminal::WhyLinesInstead,
                     tw::SystemProcesses(),
                     nullptr,
                     [] { return isatty(STDOUT_FILENO) != 0; }};
  return tw::RunTwconfig(std::vector<std::string>(argv + 1, argv + argc), host);
}
