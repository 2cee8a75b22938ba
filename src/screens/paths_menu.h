// The Paths menu: drop files, command lines and directories of the door, each
// brought into the form the door reads, with a warning for a missing directory.
#pragma once

#include <string>
#include <string_view>

#include "config/config_table.h"
#include "config/setting_rules.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// What the message line says of a directory setting that names none.
inline constexpr std::string_view kMissingDirectoryWarning =
    "Directory does NOT exist! Don't forget to create it!";

// Edits Paths item 1-7 on its row, stores and normalises the setting and draws
// it back; the directories (items 5-7) are then looked up through
// directory_exists: a missing one is warned about on the message line for
// two seconds (a key ends the warning early and is left for the menu), the
// setting standing as it is.
Outcome EditPathsItem(ScreenIo& io, ConfigTable& config, const DirectoryLookup& directory_exists, int item);

}  // namespace tw
