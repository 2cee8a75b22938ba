// Redrawing the backdrop, the usual way to wipe what a menu or a tool drew.
#pragma once

#include "platform/dos_console.h"

namespace tw {

// Draws the main screen image over rows 1-23. The console's colours and
// cursor stay as they were.
void RedrawBackground(DosConsole& console);

}  // namespace tw
