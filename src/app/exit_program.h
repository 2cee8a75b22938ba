// The normal way out of the program.
#pragma once

#include "app/program.h"

namespace tw {

// The product and version the sign-off names (the door's own text).
inline constexpr const char* kSignOffTitle = "TWiNTALK v1.00";

// "Exiting ...", the fade, the sign-off lines; ends the program by throwing
// ProgramEnd with status 0, the sign-off left on the screen.
[[noreturn]] void ExitProgram(Program& program);

}  // namespace tw
