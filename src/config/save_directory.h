// The directory of TWINTALK.CFG, open while a save runs. Every save of
// twconfig locks it (waiting for another save to finish), so that two saves
// never interleave and a temporary file found while holding the lock was left
// by a save that was killed half-way; those are removed. A directory that
// cannot be opened or locked is written without. Its flush at the end makes
// the rename last.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tw {

class SaveDirectory {
 public:
  SaveDirectory(FileSystem& fs, std::string path);
  ~SaveDirectory() = default;
  SaveDirectory(const SaveDirectory&) = delete;
  SaveDirectory& operator=(const SaveDirectory&) = delete;

  // Removes the temporary files of target that killed saves left; only with
  // the lock held, as without it one may be another save's under way.
  void RemoveLeftoversOf(const std::string& target);

  // A directory that cannot be flushed does not undo a finished save.
  void Flush();

 private:
  FileSystem& fs_;
  std::string path_;
  std::unique_ptr<SaveDirectoryHold> hold_;
};

}  // namespace tw
