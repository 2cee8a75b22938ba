// The main loop: the menu bar at the keys and the mouse, once start-up has
// loaded the file.
#pragma once

#include "app/program.h"

namespace tw {

// Runs the menus until the program ends: it never returns, and throws
// ProgramEnd on the way out.
[[noreturn]] void MainLoop(Program& program);

}  // namespace tw
