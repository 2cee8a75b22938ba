// Keeping a TWINTALK.CFG that cannot be read: before a new file takes its
// place, the old one is renamed beside it, content and all (a rename needs no
// reading), so nothing the SysOp had is destroyed.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// The name the file at `path` is kept under, beside it:
// TWINTALK.CFG.unreadable-YYYYMMDD-HHMMSS at `time`, then "-2", "-3" ... while
// a name is taken, so that no earlier copy is replaced.
std::string PutAsidePath(const std::string& path, const std::tm& time, FileSystem& files);

// Renames the file at `path` to `aside_path`, then writes a new file with the
// defaults in its place (see WriteDefaultConfigFile). A name taken meanwhile
// is never written over (EEXIST, and nothing is renamed), nor is whatever
// comes to stand at `path` between the two steps. What failed, if anything.
std::optional<FileError> PutAsideForDefaults(const std::string& path, const std::string& aside_path,
                                             FileSystem& files);

}  // namespace tw
