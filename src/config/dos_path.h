// Whether a directory setting names a directory that exists. The settings are
// DOS paths as the door sees them (C:\RA\LOGS); a drive letter stands for a
// directory of this system, C: for / unless the SysOp says otherwise. On
// Windows the door's paths are real paths: each letter is that drive.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tw {

// Which directory of this system each drive letter stands for.
class DriveMap {
 public:
  // The letter (either case) stands for host_directory from now on.
  void Map(char letter, std::string host_directory);
  // The directory the letter stands for, or nullptr when it stands for none.
  const std::string* HostDirectory(char letter) const;
  // The directory last given for the letter that was not taken, for it was
  // not absolute; nullptr when none was.
  const std::string* IgnoredDirectory(char letter) const;

 private:
  std::array<std::optional<std::string>, 26> roots_{};
  std::array<std::optional<std::string>, 26> ignored_{};
};

// The drive a path without a drive letter is on.
constexpr char kDefaultDrive = 'C';

// C: stands for / (on Windows every letter for its own drive's root, C:\ ...),
// and TWCONFIG_DRIVE_A ... TWCONFIG_DRIVE_Z name the directory
// a letter stands for (a door run under a DOS emulator). A variable that is set
// to anything but an absolute path leaves its letter standing for none.
// The variables are looked up through lookup (nullptr when unset).
DriveMap DriveMapFromEnvironment(const std::function<const char*(const char* name)>& lookup);

// True when path names an existing directory on the drives of the map. Path
// components match without regard to letter case, as on DOS; a path without a
// drive letter is on drive C:, and one without a leading backslash is taken from
// the drive's root; ".." at the drive's root stays there. Anything that cannot
// be resolved counts as missing: an unmapped drive, a missing component, a
// file, a name DOS would refuse. Never changes the current directory.
bool DirectoryExists(const std::string& path, const DriveMap& drives, FileSystem& files);

// A DOS path taken apart: its drive, and the steps from the drive's root,
// each a name or "..".
struct DosPath {
  char drive;
  std::vector<std::string> steps;
};
// The path as DOS reads it (a trailing backslash dropped, "." and a ".." at the
// root left out), or nothing when DOS would refuse it: an empty name, or a
// name with a character DOS forbids.
std::optional<DosPath> ParseDosPath(std::string_view path);

// The directory of this system that a DOS path is looked for as, with its
// names as spelt (".." taken back); empty when DOS would refuse the path or its
// drive stands for no directory. For telling the SysOp where we looked.
std::string HostPathOf(const std::string& path, const DriveMap& drives);

// What to add to "directory PATH does not exist": where it was looked for, or
// why it could not be looked for (its drive stands for no directory, or DOS
// would refuse the path).
std::string WhyNotFound(const std::string& path, const DriveMap& drives);

}  // namespace tw
