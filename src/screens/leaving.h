// Leaving the program: "Save & Exit" and "Exit w/o Save" (also Esc).
#pragma once

#include <string>

#include "config/config_table.h"
#include "platform/file_system.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// The file on the way out: the settings now and as loaded, and where they go.
struct LeavingFile {
  const ConfigTable& config;
  const ConfigTable& loaded;
  const std::string& path;
  FileSystem& files;
};

// Saves, then says the program ends. A save that fails is reported on the
// message line until a key, and the screen is redrawn with "Save & Exit"
// highlighted; every edit is kept.
Outcome SaveAndExit(ScreenIo& io, const LeavingFile& file);
// Says the program ends, asking first whether to save when something was
// changed; a failed save goes back to the menus as for SaveAndExit.
Outcome ExitWithoutSave(ScreenIo& io, const LeavingFile& file);

}  // namespace tw
