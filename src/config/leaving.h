// Leaving the program: "Save & Exit" and "Exit w/o Save" (also Esc), and
// writing the file they share.
#pragma once

#include "config/safe_file_writer.h"
#include "frame/program.h"

namespace tw {

// True when an entry 1-101 differs from the loaded one other than in letter case.
bool ConfigChanged(const Program& program);

// The 100 lines of TWINTALK.CFG as they are saved.
std::string ConfigFileContent(const ConfigTable& config);
// Writes entries 1-100 to the file; the old file survives any failure.
WriteOutcome SaveConfig(Program& program);

// Saves and ends the program. A save that fails is reported on the message
// line and the program goes back to the General menu with every edit kept.
void SaveAndExit(Program& program);
// Ends the program, asking first whether to save when something was changed;
// returns only after a save that failed.
void ExitWithoutSave(Program& program);

}  // namespace tw
