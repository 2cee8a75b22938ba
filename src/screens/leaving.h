// Leaving the program: "Save & Exit" and "Exit w/o Save" (also Esc).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/config_file.h"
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

// Saves, then says the program ends. Changes another save made to the file
// meanwhile are merged in (row 23 says so); where both changed a setting
// differently, the SysOp chooses in a box, or goes back to the menus. A file
// that cannot be read any more is overwritten only when the SysOp says so. A
// save that fails is reported on the message line until a key, and the
// screen is redrawn with "Save & Exit" highlighted; every edit is kept.
Outcome SaveAndExit(ScreenIo& io, const LeavingFile& file);
// Says the program ends, asking first whether to save when something was
// changed; a failed save goes back to the menus as for SaveAndExit.
Outcome ExitWithoutSave(ScreenIo& io, const LeavingFile& file);

// How far row 23's texts reach while leaving; the background's words beyond stay.
constexpr std::size_t kLeavingMessageWidth = 58;

// The box of the settings both this SysOp and another save changed: each with
// both values, ours chosen at first, and the highlighted one's whole below the
// list; row 23 names its keys. Returns merged with the choices made, or
// nothing when the SysOp goes back to the menus. (screens/leaving_conflicts.cpp)
std::optional<ConfigTable> ChooseInConflicts(ScreenIo& io, const std::vector<LineConflict>& conflicts,
                                             const ConfigTable& merged);

}  // namespace tw
