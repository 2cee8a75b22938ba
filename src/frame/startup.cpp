/*
 * Brings the program from launch to its key loop and turns the way it ends into a return value.
 * StartUp finds the config file beside the executable, loads it and sets up the menu state that
 * MainLoop then works on. Ending is done by throwing ProgramEnd, which RunProgram catches, so code
 * at any depth can finish the program.
 */
#include "frame/startup.h"

#include "config/config_error_screen.h"
#include "config/config_reader.h"
#include "config/leaving.h"
#include "config/new_config.h"
#include "config/runtime_error.h"
#include "config/setting_text.h"
#include "frame/background.h"
#include "frame/crunched_image.h"
#include "frame/effects.h"
#include "frame/main_screen_image.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

[[noreturn]] void EndWithReport(const std::string& report) {
  throw ProgramEnd{1, ProgramEnd::Kind::kReport, report};
}

// Reads the file into the table (a short or unreadable file ends the
// program with its report) and checks the layout marker.
void LoadConfiguration(Program& program) {
  const ConfigReadResult result = ReadConfigFile(program.ConfigPath(), program.config);
  // EndWithReport throws, so the marker check and the snapshot are reached only after a successful
  // read.
  if (!result.ok()) EndWithReport(ConfigReadReport(program.ConfigPath(), result));
  if (program.config[100].empty() || program.config[100][0] != '\x01') {
    ConfigErrorScreen(program.console);
  }
  // Keeps the settings as loaded, apart from the table that the menus edit.
  for (int i = 1; i <= ConfigTable::kEntries; ++i) program.snapshot[i] = program.config[i];
}

}  // namespace

// Cuts the path back to its last slash: "/opt/tw/twconfig" gives "/opt/tw/". A path without any
// slash is used up entirely and gives nullopt.
std::optional<std::string> ProgramDirectory(const Machine& machine) {
  if (!machine.executable_path || machine.executable_path->empty()) return std::nullopt;
  std::string path = *machine.executable_path;
  do {
    path.pop_back();
  } while (!path.empty() && path.back() != '/');
  if (path.empty()) return std::nullopt;
  return path;
}

void StartUp(Program& program) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;

  console.HideCursor();
  console.GoTo(1, 1);
  clock.Wait(0.4);

  const std::optional<std::string> directory = ProgramDirectory(program.machine);
  if (!directory) {
    EndWithReport(
        "Routine erfordert mindestens Dos 3.0\n"
        "twconfig: the path of the running program cannot be found (is /proc mounted?).");
  }
  // ConfigPath adds its own slash, so the trailing one goes. For "/" this leaves an empty string,
  // and the path still comes out as "/TWINTALK.CFG".
  program.config_directory = directory->substr(0, directory->size() - 1);

  if (ProbeConfigFile(program.ConfigPath())) {
    ShowCrunchedImage(console, MainScreenImage(), 0);
    console.PrintLineAt(23, 1, 15, 1, "reading configuration-file ... ");
    console.SetColours(7, 0);
    clock.Wait(0.5);
  }
  InitMenuTexts(program.texts);
  SavePalette(program);

  // Without a file the SysOp may have a new one written; it is then read back
  // from disk like any other, on a freshly drawn screen.
  for (;;) {
    console.ClearScreen();
    RedrawBackground(console);
    if (ProbeConfigFile(program.ConfigPath())) break;
    NoConfigDialog(program);
  }
  LoadConfiguration(program);

  // Has to follow loading, as it depends on entry 88.
  program.menu.toggle_item_count = ToUpper(program.config[88]) == "YES" ? 15 : 12;
  InitUserListLabels(program.user_labels);
  program.menu.item_index = 1;
  program.menu.menu_index = 1;
}

void MainLoop(Program& program) {
  Keyboard& keyboard = program.machine.keyboard;
  MenuState& state = program.menu;
  for (;;) {
    const std::string k = keyboard.ReadKey();
    if (k == key::kEsc) {
      // Esc acts like item 6 of the General menu, "Exit w/o Save", whichever menu is open.
      state.item_index = 6;
      state.menu_index = kGeneralMenu;
      ExitWithoutSave(program);
    } else if (k == key::kEnter) {
      keyboard.Flush();
      RunMenuAction(program, state.menu_index);
    } else if (k == key::kUp) {
      --state.item_index;
    } else if (k == key::kDown) {
      ++state.item_index;
    } else if (k == key::kLeft) {
      --state.menu_index;
    } else if (k == key::kRight) {
      ++state.menu_index;
    }
    if (state.menu_index < 1) state.menu_index = kMenuCount;
    if (state.menu_index > kMenuCount) state.menu_index = 1;

    // On the first pass last_menu is 0, so the General menu opens without a key press.
    if (state.menu_index != state.last_menu) {
      keyboard.Flush();
      RedrawBackground(program.console);
      OpenMenu(program, state.menu_index);
      state.last_menu = state.menu_index;
    }
    if (state.item_index != state.last_item) {
      keyboard.Flush();
      MoveHighlight(program, state.menu_index);
      // Stored after MoveHighlight, so last_item gets the wrapped number and not a passing 0.
      state.last_item = state.item_index;
    }
    // Nothing to do until the next key: sleep instead of spinning.
    if (k.empty()) keyboard.WaitForInput();
  }
}

// MainLoop never returns, so the catch is the only normal way out; other exceptions pass through
// to the caller.
ProgramEnd RunProgram(Program& program) {
  try {
    StartUp(program);
    MainLoop(program);
  } catch (const ProgramEnd& end) {
    return end;
  }
}

ProgramEnd RunProgram(Machine& machine) {
  Program program(machine);
  return RunProgram(program);
}

}  // namespace tw
