// twconfig's command line: which file, and what to do with it when not the
// menus (list, get, set, check, a new file, help), read from the arguments
// by the table of options (app/command_options.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

struct Invocation {
  enum class Mode {
    kMenus,
    kPlain,
    kList,
    kGet,
    kSet,
    kSetFrom,
    kReset,
    kExplain,
    kCheck,
    kInit,
    kHelp,
    kVersion
  };
  Mode mode = Mode::kMenus;
  std::vector<std::string> keys;                              // --get, --reset, --explain
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
  std::string settings_file;                                  // --set-from FILE; "-" standard input
  bool changed = false;                                       // --list --changed
  bool force = false;                                         // --init --force
  bool show_password = false;                                 // --explain --show-password
  std::optional<std::string> path;
};

// The arguments after the program's name; a message for the SysOp when they
// make no sense together.
struct ParsedCommandLine {
  std::optional<Invocation> invocation;
  std::string error;
};
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tw
