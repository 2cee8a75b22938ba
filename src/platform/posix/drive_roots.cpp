/*
 * Gives one drive, under the letter passed in, rooted at "/".
 */
#include "platform/drive_roots.h"

namespace tw {

std::vector<DriveRoot> SystemDriveRoots(char default_drive) { return {{default_drive, "/"}}; }

}  // namespace tw
