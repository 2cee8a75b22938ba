// The General menu's "Program-Information": a box with the title and the
// credit lines, shown until a key is pressed.
#pragma once

#include <string>
#include <vector>

#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// The box's text, line by line as it stands inside the box: the title, a
// blank line, the credit lines.
std::vector<std::string> InfoLines();

// Rolls the box down line by line and waits for a key (taken); then the
// backdrop and the General menu are to be drawn again.
Outcome InfoScreen(ScreenIo& io);

}  // namespace tw
