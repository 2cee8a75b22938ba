// Everything the program touches of the machine it runs on; the back end
// that makes it says what each part is, so nothing above reaches the system
// beside it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/devices.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/palette.h"
#include "platform/processes.h"
#include "platform/program_path.h"
#include "platform/screen.h"

namespace tw {

// An environment variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

struct Machine {
  Screen& screen;
  Palette& palette;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  // The files: the settings file, its directory, the door's directories.
  FileSystem& files;
  // Full path of the running executable, links resolved; empty when the
  // system cannot tell.
  std::optional<std::string> executable_path;
  // The program's environment; read once, at start-up.
  EnvironmentLookup environment;
  // This process and the others, to tell who else has the file open.
  Processes processes;
  // The directory the program was started in (an installed twconfig looks
  // for the file there).
  std::string current_directory;
};

// The machine of a back end on the real system: its files, processes and
// directories are the system's own, its environment the one it was given.
inline Machine SystemMachine(Screen& screen, Palette& palette, Keyboard& keyboard, Clock& clock,
                             Speaker& speaker, EnvironmentLookup environment) {
  return Machine{screen,
                 palette,
                 keyboard,
                 clock,
                 speaker,
                 SystemFileSystem(),
                 ExecutablePath(),
                 std::move(environment),
                 SystemProcesses(),
                 CurrentDirectory()};
}

// How a run ended. Thrown by the operations that never return and caught by
// whoever started the program, after which the terminal is restored.
struct ProgramEnd {
  enum class Kind {
    kKeepScreen,  // the sign-off lines or the error screen stay visible
    kReport,      // a run-time error report or notice goes to standard error
  };
  int status = 0;
  Kind kind = Kind::kKeepScreen;
  std::string report;
};

}  // namespace tw
