// The new content's file, hidden beside TWINTALK.CFG while a save writes it:
// ".TWINTALK.CFG.twconfig-" and eight letters or digits.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace tw {

// Whether a name in the file's directory is one of its temporary files (one
// a save that was killed may have left).
bool IsTemporaryOf(const std::string& name, const std::string& target);

// Created afresh under a name nobody holds, and closed and removed again
// unless it took the target's place. Removing it keeps errno, so a failure
// is reported as it happened.
class TemporaryFile {
 public:
  explicit TemporaryFile(FileSystem& fs) : fs_(fs) {}
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False with errno set when none could be created.
  bool Create(const std::string& target);
  FileHandle file() const { return file_; }

  // Closes it, reporting a failure of close itself (it may carry a delayed
  // write error).
  bool Close();
  // Renames it over target; from then on it is the target and stays.
  bool TakePlaceOf(const std::string& target);
  // Closes and removes it, unless it took the target's place.
  void Abandon();

 private:
  FileSystem& fs_;
  std::string path_;
  FileHandle file_;
};

}  // namespace tw
