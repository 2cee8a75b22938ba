#include "app/entry.h"

#include <exception>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/safe_text.h"

namespace tw {

ProgramEnd InternalError(const std::string& what) {
  return ProgramEnd{kInternalErrorStatus, ProgramEnd::Kind::kReport,
                    "twconfig: internal error: " + Printable(what)};
}

ProgramEnd RunMenusOn(Machine& machine, const std::optional<ConfigLocation>& location) {
  try {
    Program program(machine);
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

int RunTwconfig(const std::vector<std::string>& arguments, EntryHost& host) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.invocation) {
    host.err << "twconfig: " << Printable(parsed.error) << "; try twconfig --help\n";
    host.err.flush();
    return kUsageErrorStatus;
  }
  const Invocation& invocation = *parsed.invocation;
  if (invocation.mode == Invocation::Mode::kMenus) {
    return host.run_menus(
        LocateConfig(invocation.path, host.executable_path, host.current_directory, host.files));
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
