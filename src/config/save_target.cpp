#include "config/save_target.h"

#include <cerrno>

#include "config/save_calls.h"
#include "platform/paths.h"
#include "platform/posix_names.h"

namespace tw {

namespace {
constexpr int kMostLinks = 40;
}  // namespace

bool FindSaveTarget(FileSystem& fs, const std::string& path, SaveTarget& target) {
  target.path = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    if (Uninterrupted([&] { return fs.Lstat(target.path, &target.status); }) != 0) {
      target.exists = false;
      return errno == ENOENT;
    }
    target.exists = true;
    if (!S_ISLNK(target.status.st_mode)) return true;
    std::string next;
    if (!fs.Readlink(target.path, next)) return false;
    target.path = IsAbsolutePath(next) ? next : JoinPath(DirectoryOf(target.path), next);
  }
  errno = ELOOP;
  return false;
}

std::optional<WriteOutcome> SaveRefusal(FileSystem& fs, const SaveTarget& found, bool keep_mode) {
  if (!found.exists) return std::nullopt;
  if (S_ISDIR(found.status.st_mode)) {
    errno = EISDIR;
    return Failed(FileOperation::kOpenForWriting);
  }
  // A FIFO, a device (a link to one): as root, replacing it would replace the node.
  if (!S_ISREG(found.status.st_mode)) {
    WriteOutcome refused;
    refused.error = FileError{FileOperation::kOpenForWriting, kNotARegularFile};
    return refused;
  }
  if (keep_mode && (found.status.st_mode & 0222) == 0) {
    WriteOutcome refused;
    refused.error = FileError{FileOperation::kOpenForWriting, kReadOnlyFile};
    return refused;
  }
  if (keep_mode && Uninterrupted([&] { return fs.Access(found.path, W_OK); }) != 0) {
    return Failed(FileOperation::kOpenForWriting);
  }
  return std::nullopt;
}

}  // namespace tw
