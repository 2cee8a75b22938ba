// The General menu's "Program-Information": a box with the title and the
// credit lines, shown until a key is pressed.
#pragma once

#include "frame/program.h"

namespace tw {

// Rolls the box down line by line, waits for a key (taken) and redraws the
// backdrop; the caller reopens the General menu.
void InfoScreen(Program& program);

}  // namespace tw
