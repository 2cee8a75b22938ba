// Starting without a TWINTALK.CFG: the SysOp is asked whether to create one,
// and a yes writes a new file holding the default of every setting.
#pragma once

#include <optional>

#include "config/runtime_error.h"
#include "frame/program.h"

namespace tw {

// The question in its error box, over the background. Returns once a new file
// is written (start-up then reads it like any other); "n" ends the program
// and writes nothing. A file that cannot be written is reported on the
// message line and the question comes back.
void NoConfigDialog(Program& program);

// The progress box with its three runs of the bar, then the new file with the
// defaults. Sets program.new_config_created; on failure returns what failed
// and leaves the box on the screen.
std::optional<FileError> WriteDefaultConfig(Program& program);

}  // namespace tw
