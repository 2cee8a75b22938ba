// The message line's word on a TWINTALK.CFG that could not be written, shared
// by saving on the way out and by creating a new file at start-up.
#pragma once

#include <string>

#include "config/runtime_error.h"
#include "platform/console.h"

namespace tw {

// Shows "German run-time message: system reason" across row 23 in white on
// blue, cut or padded to the full width, and rings the bell.
void ShowFailedWrite(Console& console, const FileError& error, const std::string& path);

}  // namespace tw
