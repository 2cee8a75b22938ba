/*
 * Takes hold of the directory a save works in, clears out what killed saves left there and flushes
 * it at the end. Each of these steps is best effort: a failure is not reported, and errno is put
 * back, so the save can go on without the hold.
 */
#include "config/save_directory.h"

#include <cerrno>
#include <vector>

#include "config/save_calls.h"
#include "config/temporary_file.h"
#include "platform/paths.h"
#include "platform/posix_names.h"

namespace tw {

SaveDirectory::SaveDirectory(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
  const int saved = errno;
  for (int attempt = 1; attempt <= kMostInterruptions && !hold_; ++attempt) {
    hold_ = fs_.HoldSaveDirectory(path_);
    if (!hold_ && errno != EINTR) break;
  }
  errno = saved;
}

void SaveDirectory::RemoveLeftoversOf(const std::string& target) {
  // Without the lock, a temporary file found here could belong to a save that is still running.
  if (!hold_ || !hold_->locked()) return;
  const int saved = errno;
  std::vector<std::string> names;
  if (fs_.ListDirectory(path_, names)) {
    for (const std::string& name : names) {
      if (!IsTemporaryOf(name, target)) continue;
      const std::string leftover = JoinPath(path_, name);
      const std::optional<FileInfo> info = fs_.LookAt(leftover, Links::kNotFollowed);
      if (info && info->kind == FileKind::kRegular) fs_.Unlink(leftover);
    }
  }
  errno = saved;
}

void SaveDirectory::Flush() {
  if (!hold_) return;
  const int saved = errno;
  for (int attempt = 1; attempt <= kMostInterruptions; ++attempt) {
    // Only a failure with EINTR is worth another try; any other result ends the loop.
    if (hold_->Flush() != DirectoryFlush::kFailed || errno != EINTR) break;
  }
  errno = saved;
}

}  // namespace tw
