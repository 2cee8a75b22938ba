// A look at TWINTALK.CFG as the door and the menus will see it, without
// changing it: every setting the menus would replace or warn about, and every
// fault of the file itself (its layout marker, its length, its line ends).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/dos_path.h"
#include "platform/file_system.h"

namespace tw {

struct Finding {
  int line;             // as an editor counts the file's lines, from 1
  bool error;           // false: a warning
  std::string key;      // the setting's key; empty for the file as a whole
  std::string message;  // English; quoted values in the file's own code page 437
};

// The findings for a file's bytes, in the order of their lines (on one line,
// its line end before its setting). Errors: a value the menus would replace,
// and what keeps the door or the menus from reading the file as it stands.
// Warnings: a value the menus would store converted, one longer than its
// field, a directory setting naming no existing directory (looked up on the
// drives of the map), and what the door reads but saving changes. A setting
// is reported at the line where the door's line for it begins. A file whose
// lines all end in LF alone is one finding, whose advice names `path`.
std::vector<Finding> CheckConfig(std::string_view bytes, const DriveMap& drives, FileSystem& files,
                                 const std::string& path = "TWINTALK.CFG");

}  // namespace tw
