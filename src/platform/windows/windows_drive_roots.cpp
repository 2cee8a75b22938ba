// The door's drives are this system's own.
#include "platform/drive_roots.h"

namespace tw {

std::vector<DriveRoot> SystemDriveRoots(char /*default_drive*/) {
  std::vector<DriveRoot> roots;
  for (char letter = 'A'; letter <= 'Z'; ++letter) roots.push_back({letter, std::string(1, letter) + ":\\"});
  return roots;
}

}  // namespace tw
