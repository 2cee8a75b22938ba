// twconfig: the configuration program of the chat door, on a terminal, or
// from a script with the command line's modes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/config_location.h"
#include "app/program.h"
#include "platform/file_system.h"
#include "platform/locale_charset.h"
#include "platform/machine.h"
#include "platform/program_path.h"
#include "platform/safe_text.h"
#include "platform/terminal/terminal_machine.h"

namespace {

// A fault of the program's own, or a resource it cannot run without.
constexpr int kInternalError = 70;
constexpr int kUsageError = 2;

tw::ProgramEnd InternalError(const std::string& what) {
  return tw::ProgramEnd{kInternalError, tw::ProgramEnd::Kind::kReport,
                        "twconfig: internal error: " + tw::Printable(what)};
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The menus on the file at location (or where start-up finds it), until the
// program ends; an exception that escapes them is a fault of ours, reported
// once the terminal is put back.
tw::ProgramEnd RunOnTerminal(tw::TerminalMachine& terminal, const std::optional<tw::ConfigLocation>& location) {
  try {
    tw::Program program(terminal.machine());
    if (location) {
      program.config_directory = location->directory;
      program.config_file_name = location->file_name;
    }
    return tw::RunProgram(program);
  } catch (const std::exception& error) {
    return InternalError(error.what());
  } catch (...) {
    return InternalError("unknown exception");
  }
}

int RunMenus(const std::optional<tw::ConfigLocation>& location) {
  if (const auto problem = tw::TerminalMachine::CheckTerminal()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  try {
    tw::TerminalMachine terminal;
    const tw::ProgramEnd end = RunOnTerminal(terminal, location);
    terminal.Finish(end);
    return end.status;
  } catch (const tw::TerminalError& error) {
    std::fprintf(stderr, "%s\n", tw::Printable(error.what()).c_str());  // it may name TERM's value
    return 1;
  } catch (const std::exception& error) {
    // Before the first screen, e.g. no descriptor left for the signal pipe;
    // whatever had been set up of the terminal is put back by now.
    std::fprintf(stderr, "%s\n", InternalError(error.what()).report.c_str());
    return kInternalError;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const tw::ParsedCommandLine parsed = tw::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.invocation) {
    std::fprintf(stderr, "twconfig: %s; try twconfig --help\n", tw::Printable(parsed.error).c_str());
    return kUsageError;
  }
  const tw::Invocation& invocation = *parsed.invocation;
  const std::optional<std::string> executable = tw::ExecutablePath();
  if (invocation.mode == tw::Invocation::Mode::kMenus) {
    return RunMenus(tw::LocateConfig(invocation.path, executable, CurrentDirectory(), tw::SystemFileSystem()));
  }

  try {
    // No locale is loaded: the conversion is the program's own, and only the
    // character set the locale names matters.
    const tw::EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
    tw::CommandContext context{std::cout, std::cerr, tw::SystemFileSystem(), environment, executable,
                               CurrentDirectory(), tw::LocaleNamesUtf8(environment)};
    const int status = tw::RunCommand(invocation, context);
    std::cout.flush();
    return status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", InternalError(error.what()).report.c_str());
    return kInternalError;
  }
}
