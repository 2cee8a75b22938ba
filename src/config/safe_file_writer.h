// Replacing the content of TWINTALK.CFG so that the file on disk is at every
// moment either the old one or the new one: the new content goes to a
// temporary file beside it, which then takes the old file's place.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/file_content.h"
#include "config/file_error.h"
#include "platform/file_system.h"
#include "platform/posix_names.h"

namespace tw {

// The mode the file has after the write when it existed before.
enum class ExistingFileMode {
  kKeep,         // the old file's own (saving the SysOp's file)
  kNewFileMode,  // new_file_mode, as for a new file (a new default file in
                 // place of one that could not be read); such a file is
                 // replaced even when this process may not write it
};

// Writes `content` as the whole of the file at `path`. A symbolic link stays
// a link and its target gets the content. The owner and group of an existing
// file are kept, and so is its mode unless told otherwise; a new file gets
// `new_file_mode`. A file this process may not write is refused (EACCES),
// even where its directory would allow replacing it, and so is one whose mode
// lets nobody write it (kReadOnlyFile), even for root. On failure the old file
// is exactly as it was and no temporary file is left behind (unless the
// system refused even its removal). Temporary files left by a save that was
// killed are removed by the next one.
//
// Where replacing would break a hard link or change the owner, or the
// directory allows no new file, the file is rewritten in place: a full disk
// is still found out before the old content is touched, but another failure
// part-way through leaves it damaged (the error says what failed), and so
// would the process being killed part-way: the command line holds off the
// signals that end it while it writes, but nothing holds off SIGKILL.
WriteOutcome ReplaceFileContent(FileSystem& file_system, const std::string& path, const FileContent& content,
                                mode_t new_file_mode = 0600,
                                ExistingFileMode existing_mode = ExistingFileMode::kKeep);

// A save held open as a lock file is: beginning it resolves the path's links,
// locks the directory of the file they lead to against every other save
// (waiting for one under way) and removes the temporary files of saves that
// were killed half-way. While it is held the file can be read and merged with,
// and no other save comes between; Commit then writes the content as
// ReplaceFileContent does. A transaction given up without Commit leaves the
// file as it stood.
class SaveTransaction {
 public:
  SaveTransaction(FileSystem& file_system, const std::string& path);
  ~SaveTransaction();
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  // Why the save could not begin (a link on the way cannot be read, or
  // leads round in a loop): nothing can be written then.
  const std::optional<FileError>& error() const { return error_; }
  // Why a Commit that keeps the file's mode would refuse to write what
  // stands at the path now (no regular file, read-only, not this process's
  // to write); nothing when it would write.
  std::optional<FileError> Refusal() const;

  // Writes `content` as the whole of the file (once, and only once the save began).
  WriteOutcome Commit(const FileContent& content, mode_t new_file_mode = 0600,
                      ExistingFileMode existing_mode = ExistingFileMode::kKeep);

 private:
  struct Held;
  FileSystem& file_system_;
  std::optional<FileError> error_;
  std::unique_ptr<Held> held_;
};

}  // namespace tw
