// The environment the program was started with, as the system keeps it.
#pragma once

namespace tw {

// The value of the variable, in UTF-8, or nullptr when it is not set. The
// text stays valid while the program runs.
const char* SystemEnvironment(const char* name);

}  // namespace tw
