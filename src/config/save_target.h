// The file a save writes: where TWINTALK.CFG leads through its symbolic
// links, and whether what stands there may be written at all.
#pragma once

#include <optional>
#include <string>

#include "config/file_content.h"
#include "platform/file_system.h"

namespace tw {

// Where a path leads, through symbolic links (also a dangling one, whose
// target is then created), and what stands there.
struct SaveTarget {
  std::string path;
  bool exists = false;
  FileInfo info;
};

// Follows the links as far as the system would in opening the file (40).
// False with errno set when a link on the way, or the file, cannot be looked
// at, or the chain is longer or a loop (ELOOP).
bool FindSaveTarget(FileSystem& fs, const std::string& path, SaveTarget& target);

// Why the file at the target may not be written at all: it is no regular
// file, or this process may not write it (a read-only TWINTALK.CFG is the
// SysOp's own choice, even where the directory would let us replace it, and
// even for root, whom the system lets write anything). A new default file
// (keep_mode false), asked for because the old one could not be read, takes
// the place even of that one.
std::optional<WriteOutcome> SaveRefusal(FileSystem& fs, const SaveTarget& found, bool keep_mode);

}  // namespace tw
