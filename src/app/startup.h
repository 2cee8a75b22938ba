// Start-up: finding the file, the title screen, loading.
#pragma once

#include <optional>
#include <string>

#include "app/program.h"

namespace tw {

// Finds and loads the file (asking for a new one when there is none). Ends
// the program (throws ProgramEnd) when the SysOp declines a new file, or the
// file is short, unreadable or of the old layout.
void StartUp(Program& program);

}  // namespace tw
