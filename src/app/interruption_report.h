// What the SysOp is told when the back end ended the program before they
// left it: why, and that what was not saved is lost.
#pragma once

#include "platform/back_end.h"
#include "platform/machine.h"

namespace tw {

// A report on standard error, with the interruption's exit status.
ProgramEnd InterruptedEnd(const Interruption& interruption);

}  // namespace tw
