// twconfig.exe: the configuration program of the chat door on the Windows
// console, or from a script with the command line's modes. The arguments
// arrive as UTF-16 and are taken as UTF-8, as everywhere in the program.
#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "platform/program_path.h"
#include "platform/windows/standard_stream.h"
#include "platform/windows/wide_text.h"
#include "platform/windows_console/console_machine.h"

int wmain(int argc, wchar_t** argv) {
  tw::windows::StandardStream out_buffer(STD_OUTPUT_HANDLE);
  tw::windows::StandardStream err_buffer(STD_ERROR_HANDLE);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(tw::windows::Narrow(argv[i]));
  tw::EntryHost host{
      {out, err, tw::SystemFileSystem(), tw::SystemEnvironment, tw::ExecutablePath(), tw::CurrentDirectory()},
      [] { return true; },
      tw::windows::ConsoleMachine::CheckConsole,
      [] { return std::make_unique<tw::windows::ConsoleMachine>(tw::SystemEnvironment); },
      nullptr,
      tw::SystemProcesses()};
  return tw::RunTwconfig(arguments, host);
}
