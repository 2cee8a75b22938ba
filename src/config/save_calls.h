// The calls a save makes through the file system seam, made as a save needs
// them: retried when a signal interrupts them, and failures kept in errno
// while a file is closed or removed after them.
#pragma once

#include <cerrno>
#include <type_traits>

#include "config/file_content.h"
#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// A call that signals keep interrupting is given up in the end, so that a
// file system that always says EINTR cannot hang the save.
inline constexpr int kMostInterruptions = 1000;

// Whether a call failed: -1 of a count, no file of an open, false or
// nothing of a question or a look at a file.
template <typename Result>
bool CallFailed(const Result& result) {
  if constexpr (std::is_arithmetic_v<Result> && !std::is_same_v<Result, bool>) {
    return result < 0;
  } else {
    return !result;
  }
}

// Repeats a call that fails with EINTR.
template <typename Call>
auto Uninterrupted(Call call) {
  for (int attempt = 1;; ++attempt) {
    const auto result = call();
    if (!(CallFailed(result) && errno == EINTR) || attempt == kMostInterruptions) return result;
  }
}

// The failure of `operation` as errno tells it.
inline FileError Failure(FileOperation operation) { return FileError{operation, errno}; }
inline WriteOutcome Failed(FileOperation operation) {
  WriteOutcome outcome;
  outcome.error = Failure(operation);
  return outcome;
}

// Small pieces go out together (a file of the usual size in one write), a
// large one from where it stands. False with errno set.
bool WriteContent(FileSystem& fs, FileHandle file, const FileContent& content);

// Closes and reports a failure of close itself (it may carry a delayed write error).
bool CloseChecked(FileSystem& fs, FileHandle file);

// Closes after a failure, keeping errno as the failure left it.
void CloseQuietly(FileSystem& fs, FileHandle file);

}  // namespace tw
