// Where TWINTALK.CFG is: the file or directory the SysOp named, or else the
// directory of the program itself, as the door expects it beside a copy of
// twconfig. An installed twconfig (in the bin/ of a tree beside
// share/doc/twconfig/) looks in the current directory instead, since no door
// lives in a bin directory.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/paths.h"

namespace tw {

inline constexpr const char* kConfigFileName = "TWINTALK.CFG";

struct ConfigLocation {
  std::string directory;  // without a trailing separator, but "/" for the root
  std::string file_name;  // TWINTALK.CFG unless the SysOp named another file

  std::string Path() const { return JoinPath(directory, file_name); }
};

// The directory of the running executable, links resolved (as the system
// gives its path), ending in a separator; nothing when it is not known.
std::optional<std::string> ProgramDirectory(const std::optional<std::string>& executable_path);

// The location for a given PATH (a directory holds the file; anything else is
// the file itself), made absolute against current_directory; or, without
// PATH, the default above. Nothing when the default is asked for and the
// executable's path is not known.
std::optional<ConfigLocation> LocateConfig(const std::optional<std::string>& given,
                                           const std::optional<std::string>& executable_path,
                                           const std::string& current_directory, FileSystem& files);

// True when the location names nothing that exists under a name that does not
// end in .CFG (in any case): a directory the SysOp has yet to make, not a file
// to be created under that name.
bool NamesAMissingDirectory(const ConfigLocation& location, FileSystem& files);

// Why no new file with the defaults is made at the location, in the words
// --init and the menus both end with: a name that is no file's is a
// directory yet to be made (refused even when the SysOp insists with --init
// --force), and whatever stands at the path already is left alone unless he
// insists; a link that leads nowhere is named with its target, where a new
// file would be created. Nothing when the new file may be made.
std::optional<std::string> NewFileRefusal(const ConfigLocation& location, FileSystem& files,
                                          bool insisted = false);

}  // namespace tw
