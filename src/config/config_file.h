// TWINTALK.CFG as a whole: what saving writes, whether anything changed since
// it was loaded, and saving with the changes made meanwhile merged in.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/config_merge.h"
#include "config/config_table.h"
#include "config/file_error.h"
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

// What a save did: exactly one of these.
struct Saved {};        // ours stands in the file
struct SavedMerged {};  // ours stands, with lines another save changed meanwhile kept
// Nothing was written: lines both sides changed differently. `merged` holds
// the merge with ours on those lines, `found` the file as it is now.
struct SaveConflicts {
  std::vector<LineConflict> conflicts;
  ConfigTable merged;
  ConfigTable found;
};
// Nothing was written: the file as it is now cannot be read (why), and
// why a save would not write over it either (nothing when it would).
struct FileUnreadable {
  std::string why;
  std::optional<FileError> not_overwritable;
};
// The system refused a step; the old file stands as it was.
struct SaveFailed {
  FileError error;
};
using SaveResult = std::variant<Saved, SavedMerged, SaveConflicts, FileUnreadable, SaveFailed>;

// Saves ours (entries 1-100) in one go under the save lock: the file is read
// as it is now; when its lines are no longer the ones loaded (whoever changed
// them, or whatever file the path leads to now), the changes made meanwhile
// are merged in, line by line, and the merge is saved. Nothing is written when
// lines conflict, or when the file cannot be read now (unless told to
// overwrite it). The old file survives any failure.
SaveResult SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                      const ConfigTable& ours, WhenUnreadable when_unreadable = WhenUnreadable::kWithhold);

}  // namespace tw
