// The directories of this system that a DOS program's drive letters stand for
// until the SysOp names others: on Windows every letter is that drive's own
// root (C:\, D:\ ...); Unix has the one root, /, for the drive that a path
// without a letter is on.
#pragma once

#include <string>
#include <vector>

namespace tw {

struct DriveRoot {
  char letter;
  std::string directory;
};

// default_drive: the drive of a path without a letter.
std::vector<DriveRoot> SystemDriveRoots(char default_drive);

}  // namespace tw
