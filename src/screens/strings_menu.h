// The Strings menu's action: the texts the door shows to callers.
#pragma once

#include "config/config_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// Edits the text of Strings item 1-11 in a 44-character field, kept exactly as
// typed, and redraws it on the item's row; any other item does nothing.
Outcome EditStringsItem(ScreenIo& io, ConfigTable& config, int item);

}  // namespace tw
