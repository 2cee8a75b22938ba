/*
 * Turns a command line into one of three runs and gives back its exit status: a dialogue in plain
 * lines, the full-screen menus, or a single command. Arguments that do not parse end at once with
 * a usage error. The menus give way to lines when the host names a reason, and their back end is
 * started only after that check. A standard exception thrown while a run is under way becomes a
 * report on the error stream and the internal error status.
 */
#include "app/entry.h"

#include <exception>
#include <memory>

#include "app/command_line.h"
#include "app/command_modes.h"
#include "app/line_io.h"
#include "app/plain_mode.h"
#include "app/program.h"
#include "platform/local_time.h"
#include "platform/safe_text.h"

namespace tw {

ProgramEnd InternalError(const std::string& what) {
  return ProgramEnd{kInternalErrorStatus, ProgramEnd::Kind::kReport,
                    "twconfig: internal error: " + Printable(what)};
}

// Both handlers return an end instead of letting the exception travel on, so RunMenus still gets
// to hand it to the back end's Finish.
ProgramEnd RunMenusOn(Machine& machine, const std::optional<ConfigLocation>& location) {
  try {
    Program program(machine);
    // No location is no error here, unlike in RunLines: the two fields then stay as Program set
    // them.
    if (location) {
      program.config_directory = location->directory;
      program.config_file_name = location->file_name;
    }
    return RunProgram(program);
  } catch (const std::exception& error) {
    return InternalError(error.what());
  } catch (...) {
    return InternalError("unknown exception");
  }
}

namespace {

// The line mode on standard input and output; `first_line` says why when the
// menus came as lines by themselves.
int RunLines(const std::optional<std::string>& path, EntryHost& host, const std::string& first_line) {
  const std::optional<ConfigLocation> location =
      LocateConfig(path, host.executable_path, host.current_directory, host.files);
  if (!location) {
    host.err << "twconfig: the directory of the program cannot be found; give PATH\n";
    host.err.flush();
    return kUsageErrorStatus;
  }
  try {
    FileLines lines(host.files, host.files.StandardInput(), host.out);
    // The clock is read anew at each call. A time that cannot be broken down gives a zeroed tm
    // instead of a failure.
    const auto local_time = [&host] {
      if (host.local_time) return host.local_time();
      return LocalTimeOf(std::time(nullptr)).value_or(std::tm{});
    };
    PlainSystem system{lines,          host.files, host.environment,
                       host.processes, local_time, host.text_output_is_utf8()};
    return RunPlainMode(system, *location, first_line);
  } catch (const std::exception& error) {
    // What was said so far goes out before the report, so the two keep their order where both
    // streams share a terminal.
    host.out.flush();
    host.err << InternalError(error.what()).report << "\n";
    host.err.flush();
    return kInternalErrorStatus;
  }
}

// The menus on the host's back end: the exit status.
int RunMenus(const std::optional<ConfigLocation>& location, EntryHost& host) {
  if (const std::optional<std::string> problem = host.why_no_menus()) {
    host.err << *problem << "\n";
    host.err.flush();
    return 1;
  }
  try {
    // Declared inside the try block, so unwinding destroys the back end before a handler below
    // writes its message.
    const std::unique_ptr<MenusBackEnd> back_end = host.start_menus();
    const ProgramEnd end = RunMenusOn(back_end->machine(), location);
    back_end->Finish(end);
    return end.status;
  } catch (const BackEndError& error) {
    host.err << Printable(error.what()) << "\n";  // it may name TERM's value
    host.err.flush();
    return 1;
  } catch (const std::exception& error) {
    // Before the first screen, e.g. no descriptor left for the signal pipe;
    // whatever had been set up of the screen is put back by now.
    host.err << InternalError(error.what()).report << "\n";
    host.err.flush();
    return kInternalErrorStatus;
  }
}

}  // namespace

int RunTwconfig(const std::vector<std::string>& arguments, EntryHost& host) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.invocation) {
    host.err << "twconfig: " << Printable(parsed.error) << "; try twconfig --help\n";
    host.err.flush();
    return kUsageErrorStatus;
  }
  const Invocation& invocation = *parsed.invocation;
  if (invocation.mode == Invocation::Mode::kPlain) return RunLines(invocation.path, host, {});
  if (invocation.mode == Invocation::Mode::kMenus) {
    // The function may be empty, and calling an empty std::function throws; output_is_terminal
    // below is tested first for the same reason.
    if (host.why_lines_instead) {
      if (const std::optional<std::string> why = host.why_lines_instead()) {
        return RunLines(invocation.path, host,
                        "twconfig: " + *why + ", so the menus come as lines (twconfig --plain).");
      }
    }
    return RunMenus(LocateConfig(invocation.path, host.executable_path, host.current_directory, host.files),
                    host);
  }
  try {
    CommandContext context{host, host.text_output_is_utf8(),
                           host.output_is_terminal && host.output_is_terminal()};
    const int status = RunCommand(invocation, context);
    host.out.flush();
    host.err.flush();
    return status;
  } catch (const std::exception& error) {
    host.err << InternalError(error.what()).report << "\n";
    host.err.flush();
    return kInternalErrorStatus;
  }
}

}  // namespace tw
