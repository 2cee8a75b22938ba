// The program's state and its entry point.
#pragma once

#include <optional>
#include <string>

#include "app/config_location.h"
#include "app/menu_bar.h"
#include "config/config_file.h"
#include "config/config_table.h"
#include "config/dos_path.h"
#include "platform/dos_console.h"
#include "platform/file_system.h"
#include "platform/machine.h"
#include "ui/effects.h"
#include "ui/screen_io.h"

namespace tw {

struct Program {
  explicit Program(Machine& m)
      : machine(m),
        files(m.files),
        console(m.screen, m.speaker),
        io{console, m.keyboard, m.clock, m.speaker} {}

  Machine& machine;
  FileSystem& files;  // the machine's: what reading and writing the file go through
  DosConsole console;
  ScreenIo io;                   // what the screens draw and type with
  std::string config_directory;  // without a trailing separator; found at start-up when empty
  std::string config_file_name = kConfigFileName;
  ConfigTable config;
  ConfigTable loaded;                    // as read from the file, to tell what the SysOp changed
  std::optional<std::string> open_mark;  // ours beside the file while the menus run
  bool new_config_created = false;
  MenuBar menu_bar;
  SavedPalette saved_palette{};
  // What the directory settings' drives stand for.
  DriveMap drive_map = DriveMapFromEnvironment(machine.environment);

  std::string ConfigPath() const { return JoinPath(config_directory, config_file_name); }
};

// Runs start-up and the main loop until the program ends, and says how it ended.
ProgramEnd RunProgram(Program& program);
ProgramEnd RunProgram(Machine& machine);

}  // namespace tw
