// The Toggles menu's action: switches flip, chat colours step to the next
// colour, and the two netmail settings are typed in. Each redraws what changed.
#pragma once

#include "config/config_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// Enter on Toggles item 1-12, 14 or 15; any other item does nothing.
Outcome EditTogglesItem(ScreenIo& io, ConfigTable& config, int item);

}  // namespace tw
