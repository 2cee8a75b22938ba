// Whether the SysOp wants the mouse in the menus: yes unless TWCONFIG_MOUSE
// is 0, which leaves it to the terminal or the console (selecting text, Quick
// Edit), as it is without the program.
#pragma once

#include "platform/machine.h"

namespace tw {

bool MouseWanted(const EnvironmentLookup& environment);

}  // namespace tw
