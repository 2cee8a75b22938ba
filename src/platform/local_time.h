// The wall-clock time of day where the SysOp is, for the times the program
// shows and puts in names.
#pragma once

#include <ctime>
#include <optional>

namespace tw {

// Nothing when the system cannot tell.
std::optional<std::tm> LocalTimeOf(std::time_t time);

}  // namespace tw
