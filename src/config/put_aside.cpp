/*
 * Moves a configuration file to a time-stamped name beside it and writes the defaults where it
 * stood. The caller gets the name from PutAsidePath and hands it to PutAsideForDefaults, which
 * looks at that name once more, since time may have passed in between.
 */
#include "config/put_aside.h"

#include <cerrno>

#include "config/defaults.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

// Links are not followed, so a link whose target is gone counts as taken too.
bool Taken(const std::string& path, FileSystem& files) {
  return files.LookAt(path, Links::kNotFollowed).has_value();
}

}  // namespace

std::string PutAsidePath(const std::string& path, const std::tm& time, FileSystem& files) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &time);
  const std::string base = path + ".unreadable-" + stamp;
  std::string candidate = base;
  // With the plain name and "-2" both taken, the loop stops at "-3".
  for (int n = 2; Taken(candidate, files); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

std::optional<FileError> PutAsideForDefaults(const std::string& path, const std::string& aside_path,
                                             FileSystem& files) {
  if (Taken(aside_path, files)) return FileError{FileOperation::kRename, EEXIST};
  // Once this rename is done, a failure to write the defaults leaves the old content under
  // aside_path; nothing moves it back.
  if (files.Rename(path, aside_path) != 0) return FileError{FileOperation::kRename, errno};
  // Whatever comes in its place meanwhile is not ours to destroy.
  return WriteDefaultConfigFile(path, false, files);
}

}  // namespace tw
