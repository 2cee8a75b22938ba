// The command line's modes other than the menus: list, get, set, check, a
// new file, help. They need no terminal, so scripts, cron and containers can
// use them.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "platform/file_system.h"
#include "platform/machine.h"

namespace tw {

// What twconfig reaches of the system it runs on: its streams, its files, its
// environment and where it was started.
struct CommandSystem {
  std::ostream& out;
  std::ostream& err;
  FileSystem& files;
  EnvironmentLookup environment;
  std::optional<std::string> executable_path;
  std::string current_directory;
  // Runs `write` (a save) with the signals that would end twconfig held off
  // until it has returned and the file is whole; one that came meanwhile then
  // ends it as it would have. Empty where the system has no such signals.
  std::function<void(const std::function<void()>& write)> holding_endings = {};
};

// What the modes work with.
struct CommandContext : CommandSystem {
  bool utf8 = false;             // the terminal's character set: UTF-8, else bytes as they are
  bool out_is_terminal = false;  // standard output is a terminal, not a pipe or a file
};

// Runs a mode other than the menus and gives its exit status: 0 done, 1 a
// setting refused or errors found, 2 wrong usage or a file that cannot be
// read or written.
int RunCommand(const Invocation& invocation, CommandContext& context);

}  // namespace tw
