// Saving on the way out, whichever face the SysOp leaves by: the changes made
// meanwhile merged in, and the SysOp asked, in that face's own way, what
// stands where both changed a setting and whether a file that cannot be read
// any more is written over. The faces only ask and tell; this decides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_table.h"
#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// What a save asks the SysOp.
class SaveQuestions {
 public:
  virtual ~SaveQuestions() = default;
  // The file cannot be read now (why): whether ours is to be written over it.
  virtual bool OverwriteUnreadable(const std::string& why) = 0;
  // Settings both changed: the merge with the SysOp's choices, or nothing to
  // go back to the menus.
  virtual std::optional<ConfigTable> ChooseInConflicts(const SaveConflicts& conflicts) = 0;
};

struct SaveOutcome {
  enum class Kind {
    kSaved,        // ours stands in the file
    kSavedMerged,  // ours stands, with the changes made meanwhile
    kFailed,       // the system refused a step (error); the old file stands
    kBackToMenus,  // the SysOp went back; nothing was written
  };
  Kind kind;
  FileError error{};  // kFailed only
};

// Saves ours until it is written, fails, or the SysOp goes back: conflicts
// are chosen and the save tried again against the file as it was then; a
// file that cannot be read now is written over only on a yes, and never when
// this process could not write it anyway (a failure to open it for writing).
SaveOutcome SaveWithAnswers(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                            const ConfigTable& ours, SaveQuestions& questions);

// The merge with the SysOp's choice on each conflicting line: theirs where
// theirs[i] is true, ours elsewhere.
ConfigTable WithChosenValues(const ConfigTable& merged, const std::vector<LineConflict>& conflicts,
                             const std::vector<bool>& theirs);

}  // namespace tw
