#include "app/startup.h"

#include "app/exit_program.h"
#include "config/config_reader.h"
#include "config/field_table.h"
#include "config/open_marks.h"
#include "config/runtime_error.h"
#include "platform/safe_text.h"
#include "screens/config_error_screen.h"
#include "screens/new_config.h"
#include "screens/open_notice.h"
#include "ui/background.h"
#include "ui/colours.h"
#include "ui/crunched_image.h"
#include "ui/effects.h"
#include "ui/main_screen_image.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"
#include "ui/message_row.h"

namespace tw {

namespace {

[[noreturn]] void EndWithReport(const std::string& report) {
  throw ProgramEnd{1, ProgramEnd::Kind::kReport, report};
}

// Reads the file into the table.
ConfigLoad ReadConfiguration(Program& program) {
  // A file of huge lines takes long to read: a signal, or Esc (or Ctrl-C)
  // typed meanwhile, ends the program at once, the file untouched.
  Keyboard& keyboard = program.machine.keyboard;
  const auto every_megabyte = [&] {
    if (keyboard.KeyWaiting() && keyboard.ReadEvent().key() == key::kEsc) {
      EndWithReport("twconfig: stopped reading " + Printable(program.ConfigPath()) +
                    " at a key; nothing was changed.");
    }
  };
  LoadOptions options;
  options.every_megabyte = every_megabyte;
  return LoadConfig(program.files, program.ConfigPath(), program.config, options);
}

// What the file held: a short or unreadable one ends the program with its
// report, one of the older layout gets the error screen.
void TakeConfiguration(Program& program, const ConfigLoad& load) {
  if (load.status == ConfigLoad::Status::kOldLayout) ConfigErrorScreen(program.console);
  if (!load.ok()) EndWithReport(ConfigLoadReport(program.ConfigPath(), load, program.files));
  program.loaded = program.config;
}

}  // namespace

void StartUp(Program& program) {
  DosConsole& console = program.console;
  Clock& clock = program.machine.clock;

  console.HideCursor();
  console.GoTo(1, 1);
  clock.Wait(0.4);

  if (program.config_directory.empty()) {
    const Machine& machine = program.machine;
    const std::optional<ConfigLocation> location =
        LocateConfig(std::nullopt, machine.executable_path, machine.current_directory, program.files);
    if (!location) {
      EndWithReport(
          "Routine erfordert mindestens Dos 3.0\n"
          "twconfig: the path of the running program cannot be found (is /proc mounted?).");
    }
    program.config_directory = location->directory;
  }

  // The file is opened once before the menus' first frame: whether it is
  // there decides the title screen, and what it holds is acted on once the
  // screen behind the menus is drawn.
  ConfigLoad load = ReadConfiguration(program);
  if (load.opened) {
    ShowCrunchedImage(console, MainScreenImage(), 0);
    ShowMessageLine(console, "reading configuration-file ... ");
    SetColours(console, role::kPlain);
    clock.Wait(0.5);
  }
  program.saved_palette = SavePalette(program.machine.palette);

  // Without a file the SysOp may have a new one written; it is then read back
  // from disk like any other, on a freshly drawn screen.
  for (;;) {
    // A name that is no file's, or a link that leads nowhere: refused before
    // the question, in the words of --init, since a yes would create a file
    // nobody meant (through the link, wherever it points).
    if (load.missing()) {
      const ConfigLocation location{program.config_directory, program.config_file_name};
      if (const std::optional<std::string> refusal = NewFileRefusal(location, program.files)) {
        EndWithReport("twconfig: " + Printable(*refusal));
      }
    }
    console.ClearScreen();
    RedrawBackground(console);
    if (load.opened) break;
    const std::string path = program.ConfigPath();
    const NewConfigPlace place{program.config_directory, path, program.files};
    if (NoConfigDialog(program.io, place) == NewConfigAnswer::kDeclined) ExitProgram(program);
    program.new_config_created = true;
    load = ReadConfiguration(program);
  }
  TakeConfiguration(program, load);
  // Another twconfig on the same file: say so; saving will merge.
  const std::vector<OpenMark> others =
      OthersWithFileOpen(program.files, program.ConfigPath(), program.machine.processes);
  if (!others.empty() && OpenElsewhereNotice(program.io, others) == NoticeAnswer::kLeave) {
    ExitProgram(program);
  }
  program.open_mark = LeaveOpenMark(program.files, program.ConfigPath(), program.machine.processes);
}

}  // namespace tw
