// twconfig.exe: the configuration program of the chat door on the Windows
// console, or from a script with the command line's modes. The arguments
// arrive as UTF-16 and are taken as UTF-8, as everywhere in the program.
#include <windows.h>

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/program_path.h"
#include "platform/safe_text.h"
#include "platform/windows/standard_stream.h"
#include "platform/windows/wide_text.h"
#include "platform/windows_console/console_machine.h"

namespace {

std::ostream* error_output = nullptr;

int RunMenus(const std::optional<tw::ConfigLocation>& location) {
  std::ostream& err = *error_output;
  if (const auto problem = tw::windows::ConsoleMachine::CheckConsole()) {
    err << *problem << "\n";
    err.flush();
    return 1;
  }
  try {
    tw::windows::ConsoleMachine console;
    const tw::ProgramEnd end = tw::RunMenusOn(console.machine(), location);
    console.Finish(end);
    return end.status;
  } catch (const tw::windows::ConsoleError& error) {
    err << tw::Printable(error.what()) << "\n";
    err.flush();
    return 1;
  } catch (const std::exception& error) {
    // Before the first screen; whatever had been set up of the console is put back by now.
    err << tw::InternalError(error.what()).report << "\n";
    err.flush();
    return tw::kInternalErrorStatus;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  tw::windows::StandardStream out_buffer(STD_OUTPUT_HANDLE);
  tw::windows::StandardStream err_buffer(STD_ERROR_HANDLE);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  error_output = &err;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(tw::windows::Narrow(argv[i]));
  tw::EntryHost host{
      {out, err, tw::SystemFileSystem(), tw::SystemEnvironment, tw::ExecutablePath(), tw::CurrentDirectory()},
      [] { return true; },
      RunMenus};
  return tw::RunTwconfig(arguments, host);
}
