// Where the program runs from: the full path of the running executable, links
// resolved, as DOS gave it in the program's environment, and the current
// directory.
#pragma once

#include <optional>
#include <string>

namespace tw {

// Nothing when the system cannot tell (no /proc).
std::optional<std::string> ExecutablePath();

// The root when the system cannot tell (the directory was removed).
std::string CurrentDirectory();

}  // namespace tw
