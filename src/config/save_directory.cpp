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
  fd_ = Uninterrupted([&] { return fs_.Open(path_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
  locked_ = fd_ >= 0 && Uninterrupted([&] { return fs_.Flock(fd_, LOCK_EX); }) == 0;
  errno = saved;
}

SaveDirectory::~SaveDirectory() {
  if (fd_ >= 0) CloseQuietly(fs_, fd_);
}

void SaveDirectory::RemoveLeftoversOf(const std::string& target) {
  if (!locked_) return;
  const int saved = errno;
  std::vector<std::string> names;
  if (fs_.ListDirectory(path_, names)) {
    for (const std::string& name : names) {
      if (!IsTemporaryOf(name, target)) continue;
      const std::string leftover = JoinPath(path_, name);
      struct stat status {};
      if (fs_.Lstat(leftover, &status) == 0 && S_ISREG(status.st_mode)) fs_.Unlink(leftover);
    }
  }
  errno = saved;
}

void SaveDirectory::Flush() {
  if (fd_ < 0) return;
  const int saved = errno;
  Uninterrupted([&] { return fs_.Fsync(fd_); });
  errno = saved;
}

}  // namespace tw
