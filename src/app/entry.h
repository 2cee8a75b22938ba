// What twconfig's entry points share on every system: the arguments read,
// the command line's modes run, the menus started on a back end's machine,
// and a fault of ours reported instead of a crash. Each system's main only
// gathers what it has of the system and names its menus back end.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_modes.h"
#include "app/config_location.h"
#include "platform/back_end.h"
#include "platform/file_system.h"
#include "platform/machine.h"
#include "platform/processes.h"

namespace tw {

// A fault of the program's own, or a resource it cannot run without.
inline constexpr int kInternalErrorStatus = 70;
inline constexpr int kUsageErrorStatus = 2;

ProgramEnd InternalError(const std::string& what);

// The menus on the file at location (or where start-up finds it), on a back
// end's machine, until the program ends; an exception that escapes them is a
// fault of ours, reported once the back end has put the screen back.
ProgramEnd RunMenusOn(Machine& machine, const std::optional<ConfigLocation>& location);

// What the entry reaches of the system it runs on.
struct EntryHost : CommandSystem {
  // Whether the command line's text output is UTF-8 (else bytes as they are).
  std::function<bool()> text_output_is_utf8;
  // Why the menus back end cannot run here (standard input or output is not
  // what it runs on), or nothing when it can.
  std::function<std::optional<std::string>()> why_no_menus;
  // Starts the menus back end; throws BackEndError (a message for the
  // SysOp) when it cannot.
  std::function<std::unique_ptr<MenusBackEnd>()> start_menus;
  // Why the terminal cannot carry the menus, so that they come as lines
  // instead; nothing when it can (or when no back end asks).
  std::function<std::optional<std::string>()> why_lines_instead = nullptr;
  // For the line mode: who else has the file open, and the local time that
  // names a copy of an unreadable file.
  Processes processes = {};
  std::function<std::tm()> local_time = nullptr;
  // Whether standard output is a terminal; empty: it is taken for none.
  std::function<bool()> output_is_terminal = {};
};

// twconfig with these arguments (those after the program's name); the exit status.
int RunTwconfig(const std::vector<std::string>& arguments, EntryHost& host);

}  // namespace tw
