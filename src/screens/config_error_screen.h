// The screen that turns away a TWINTALK.CFG of the old layout (line 100
// without the format marker) and tells the SysOp to delete it.
#pragma once

#include <string_view>

#include "platform/dos_console.h"

namespace tw {

// The notice's words: what went wrong, then the note (its first line begins
// with "Note: ").
inline constexpr std::string_view kOldLayoutError = "Error reading TWINTALK-Configuration-File.  ABORTING!";
inline constexpr std::string_view kOldLayoutNote[] = {
    "If you are running an old Version of TWiNTALK (v0.81) you'll have to",
    "      reconfigure the Software. Delete your old Config-File now!       "};

// Draws the notice and ends the program with status 1, leaving the notice on
// the screen; throws ProgramEnd.
[[noreturn]] void ConfigErrorScreen(DosConsole& console);

}  // namespace tw
