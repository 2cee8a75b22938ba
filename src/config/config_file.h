// TWINTALK.CFG as a whole: what saving writes, and whether anything changed
// since it was loaded.
#pragma once

#include <string>

#include "config/config_table.h"
#include "config/safe_file_writer.h"
#include "platform/file_system.h"

namespace tw {

// The 100 lines of TWINTALK.CFG as they are saved, each ended by CR LF.
std::string ConfigFileContent(const ConfigTable& config);

// True when an entry 1-101 differs from the loaded one other than in letter case.
bool ConfigChanged(const ConfigTable& loaded, const ConfigTable& now);

// Writes entries 1-100 to the file at path; the old file survives any failure.
WriteOutcome SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& config);

}  // namespace tw
