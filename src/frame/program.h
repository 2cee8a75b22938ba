// The program's shared state and its entry point.
#pragma once

#include <array>
#include <string>

#include "config/config_table.h"
#include "config/file_system.h"
#include "editing/directory_test.h"
#include "frame/menu_texts.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/palette.h"

namespace tw {

struct MenuState {
  int menu_index = 1;   // the open menu, 1-6
  int item_index = 1;   // its highlighted item
  int last_menu = 0;    // what was drawn last; 0 before the first draw
  int last_item = 0;
  int toggle_item_count = 15;  // 15 while "Post NetMails" is on, else 12
};

// The colour registers as they were at start-up, restored at the end.
struct SavedPalette {
  std::array<Rgb, kPaletteRegisters> registers{};
  std::array<Rgb, kPaletteRegisters> copy{};
};

struct Program {
  explicit Program(Machine& m, FileSystem& f = SystemFileSystem())
      : machine(m), files(f), console(m.screen, m.speaker) {}

  Machine& machine;
  FileSystem& files;  // what writing the file goes through
  Console console;
  std::string config_directory;  // without a trailing separator
  ConfigTable config;
  ConfigTable snapshot;
  bool new_config_created = false;
  MenuState menu;
  MenuTexts texts;
  UserListLabels user_labels;
  SavedPalette saved_palette;
  DriveMap drive_map = DriveMapFromEnvironment();  // what the directory settings' drives stand for

  std::string ConfigPath() const { return config_directory + "/TWINTALK.CFG"; }
};

// Runs start-up and the main loop until the program ends, and says how it ended.
ProgramEnd RunProgram(Program& program);
ProgramEnd RunProgram(Machine& machine);

}  // namespace tw
