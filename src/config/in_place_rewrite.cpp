#include "config/in_place_rewrite.h"

#include <cerrno>

#include "config/save_calls.h"

namespace tw {

namespace {

// posix_fallocate's answer: 0 or the error number itself.
int Reserve(FileSystem& fs, int fd, off_t length) {
  int result = EINTR;
  for (int attempt = 0; attempt < kMostInterruptions && result == EINTR; ++attempt) {
    result = fs.Fallocate(fd, length);
  }
  return result;
}

}  // namespace

WriteOutcome RewriteInPlace(FileSystem& fs, const std::string& target, const FileContent& content,
                            std::string reason, std::optional<mode_t> mode) {
  WriteOutcome outcome;
  outcome.in_place = true;
  outcome.in_place_reason = std::move(reason);
  const int fd = Uninterrupted([&] { return fs.Open(target, O_WRONLY | O_CLOEXEC, 0); });
  if (fd < 0) {
    outcome.error = Failure(FileOperation::kOpenForWriting);
    return outcome;
  }
  if (mode && Uninterrupted([&] { return fs.Fchmod(fd, *mode); }) != 0) {
    outcome.error = Failure(FileOperation::kWrite);
    CloseQuietly(fs, fd);
    return outcome;
  }
  const int reserved = Reserve(fs, fd, static_cast<off_t>(content.size()));
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    errno = reserved;
    outcome.error = Failure(FileOperation::kWrite);
  } else if (!WriteContent(fs, fd, content)) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (Uninterrupted([&] { return fs.Ftruncate(fd, static_cast<off_t>(content.size())); }) != 0) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (Uninterrupted([&] { return fs.Fsync(fd); }) != 0) {
    outcome.error = Failure(FileOperation::kFlush);
  }
  if (outcome.error) {
    CloseQuietly(fs, fd);
  } else if (!CloseChecked(fs, fd)) {
    outcome.error = Failure(FileOperation::kClose);
  }
  return outcome;
}

}  // namespace tw
