// The full path of the running executable, links resolved, as DOS gave it in
// the program's environment.
#pragma once

#include <optional>
#include <string>

namespace tw {

// Nothing when the system cannot tell (no /proc).
std::optional<std::string> ExecutablePath();

}  // namespace tw
