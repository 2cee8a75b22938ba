// Start-up: finding the file, the title screen, loading; then the main loop.
#pragma once

#include <optional>
#include <string>

#include "frame/program.h"

namespace tw {

// The directory of the running executable, ending in a separator.
std::optional<std::string> ProgramDirectory(const Machine& machine);

void StartUp(Program& program);
[[noreturn]] void MainLoop(Program& program);

}  // namespace tw
