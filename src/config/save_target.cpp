/*
 * Follows a path through its symbolic links to the file a save writes, then judges whether that
 * file may be replaced. SaveRefusal reads the SaveTarget that FindSaveTarget filled, so it belongs
 * after a call that returned true. A missing file passes both, since the save creates it.
 */
#include "config/save_target.h"

#include <cerrno>

#include "config/save_calls.h"
#include "platform/paths.h"

namespace tw {

namespace {
constexpr int kMostLinks = 40;
}  // namespace

bool FindSaveTarget(FileSystem& fs, const std::string& path, SaveTarget& target) {
  target.path = path;
  // With hops from 0 to 40, forty links are followed and a 41st ends in ELOOP.
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    const std::optional<FileInfo> info =
        Uninterrupted([&] { return fs.LookAt(target.path, Links::kNotFollowed); });
    if (!info) {
      target.exists = false;
      return errno == ENOENT;
    }
    target.exists = true;
    target.info = *info;
    if (info->kind != FileKind::kLink) return true;
    std::string next;
    if (!fs.Readlink(target.path, next)) return false;
    // A relative link counts from the directory the link stands in: /a/cfg pointing to b/x leads
    // to /a/b/x.
    target.path = IsAbsolutePath(next) ? next : JoinPath(DirectoryOf(target.path), next);
  }
  errno = ELOOP;
  return false;
}

std::optional<WriteOutcome> SaveRefusal(FileSystem& fs, const SaveTarget& found, bool keep_mode) {
  if (!found.exists) return std::nullopt;
  if (found.info.kind == FileKind::kDirectory) {
    errno = EISDIR;
    return Failed(FileOperation::kOpenForWriting);
  }
  // A FIFO, a device (a link to one): as root, replacing it would replace the node.
  if (found.info.kind != FileKind::kRegular) {
    WriteOutcome refused;
    refused.error = FileError{FileOperation::kOpenForWriting, kNotARegularFile};
    return refused;
  }
  if (keep_mode && found.info.read_only) {
    WriteOutcome refused;
    refused.error = FileError{FileOperation::kOpenForWriting, kReadOnlyFile};
    return refused;
  }
  if (keep_mode && !Uninterrupted([&] { return fs.MayWrite(found.path); })) {
    return Failed(FileOperation::kOpenForWriting);
  }
  return std::nullopt;
}

}  // namespace tw
