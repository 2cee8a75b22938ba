// TWINTALK.CFG as a whole: what saving writes, whether anything changed since
// it was loaded, and saving with the changes made meanwhile merged in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/config_merge.h"
#include "config/config_table.h"
#include "config/safe_file_writer.h"
#include "platform/file_system.h"

namespace tw {

// The 100 lines of TWINTALK.CFG as they are saved, each ended by CR LF: as
// pieces of config's own text (valid while its entries stand), or joined.
FileContent ConfigFilePieces(const ConfigTable& config);
std::string ConfigFileContent(const ConfigTable& config);

// True when an entry 1-101 differs from the loaded one other than in letter case.
bool ConfigChanged(const ConfigTable& loaded, const ConfigTable& now);

enum class WhenUnreadable {
  kWithhold,   // a file that cannot be read now is left alone
  kOverwrite,  // the SysOp said to write ours over it
};

struct SaveResult {
  WriteOutcome write;  // write.withheld when nothing was written
  bool merged = false;  // lines another save changed meanwhile were kept
  // Withheld: lines both sides changed differently; merged_lines holds the
  // merge with ours on those lines, found the file as it is now (only then).
  std::vector<LineConflict> conflicts;
  ConfigTable merged_lines;
  ConfigTable found;
  // Withheld: why the file as it is now cannot be read, and whether this
  // process could write over it at all.
  std::optional<std::string> unreadable;
  bool overwritable = false;

  bool written() const { return write.ok() && !write.withheld; }
};

// Saves ours (entries 1-100). With the file's directory locked against other
// saves, the file is read as it is now; when its lines are no longer the ones
// loaded (whoever changed them, or whatever file the path leads to now), the
// changes made meanwhile are merged in, line by line, and the merge is saved. Nothing is written when lines conflict, or when the file cannot be
// read now (unless told to overwrite it). The old file survives any failure.
SaveResult SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                      const ConfigTable& ours, WhenUnreadable when_unreadable = WhenUnreadable::kWithhold);

}  // namespace tw
