// The screen that turns away a TWINTALK.CFG of the old layout (line 100
// without the format marker) and tells the SysOp to delete it.
#pragma once

#include "platform/console.h"

namespace tw {

// Draws the notice and ends the program with status 1, leaving the notice on
// the screen; throws ProgramEnd.
[[noreturn]] void ConfigErrorScreen(Console& console);

}  // namespace tw
