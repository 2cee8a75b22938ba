// The settings of a new configuration, for the SysOp who has none yet.
#pragma once

#include <optional>
#include <string>

#include "config/config_table.h"
#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// Entries 1-102 holding their default values (101 and 102 one blank each,
// unlike a table loaded from a file, where they stay empty).
ConfigTable DefaultConfigTable();

// The bytes of a new TWINTALK.CFG: the 102 default values, each followed by
// carriage return and line feed.
std::string DefaultConfigFileContent();

// Writes DefaultConfigFileContent() to `path` with the safe writer, readable
// and writable by the owner only since the file holds passwords (a replaced
// file gets that mode too, whatever it had). An existing file is replaced only
// when `replace` is set, otherwise the error is EEXIST.
std::optional<FileError> WriteDefaultConfigFile(const std::string& path, bool replace,
                                                FileSystem& file_system);

}  // namespace tw
