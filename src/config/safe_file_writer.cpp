#include "config/safe_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace tw {

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileError Failure(FileOperation operation) { return FileError{operation, errno}; }

WriteOutcome Failed(FileOperation operation) {
  WriteOutcome outcome;
  outcome.error = Failure(operation);
  return outcome;
}

// Every byte, through short writes and interruptions.
bool WriteAll(FileSystem& fs, int fd, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = fs.Write(fd, content.data() + done, content.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

int FsyncRetrying(FileSystem& fs, int fd) {
  int result;
  do {
    result = fs.Fsync(fd);
  } while (result < 0 && errno == EINTR);
  return result;
}

// Closes and reports a failure of close itself (it may carry a delayed write error).
bool CloseChecked(FileSystem& fs, int fd) {
  if (fs.Close(fd) == 0) return true;
  return errno == EINTR;  // on Linux the descriptor is gone either way
}

void CloseQuietly(FileSystem& fs, int fd) {
  const int saved = errno;
  fs.Close(fd);
  errno = saved;
}

std::string TemporaryName(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix.push_back(kLetters[generator() % (sizeof kLetters - 1)]);
  return DirectoryOf(target) + "/." + target.substr(target.rfind('/') + 1) + ".twconfig-" + suffix;
}

// Rewrites the file where it stands. Space for the new content is reserved
// first, so a full disk is found out before the old content is touched.
WriteOutcome WriteInPlace(FileSystem& fs, const std::string& target, std::string_view content,
                          std::string reason) {
  WriteOutcome outcome;
  outcome.in_place = true;
  outcome.in_place_reason = std::move(reason);
  const int fd = fs.Open(target, O_WRONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    outcome.error = Failure(FileOperation::kOpenForWriting);
    return outcome;
  }
  const int reserved = fs.Fallocate(fd, static_cast<off_t>(content.size()));
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    errno = reserved;
    outcome.error = Failure(FileOperation::kWrite);
  } else if (!WriteAll(fs, fd, content)) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (fs.Ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (FsyncRetrying(fs, fd) != 0) {
    outcome.error = Failure(FileOperation::kFlush);
  }
  if (outcome.error) {
    CloseQuietly(fs, fd);
  } else if (!CloseChecked(fs, fd)) {
    outcome.error = Failure(FileOperation::kClose);
  }
  return outcome;
}

}  // namespace

std::string ResolveLinks(FileSystem& fs, const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (fs.Lstat(current, &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string target;
    if (!fs.Readlink(current, target)) return current;
    current = (!target.empty() && target[0] == '/') ? target : DirectoryOf(current) + "/" + target;
  }
  return current;
}

WriteOutcome ReplaceFileContent(FileSystem& fs, const std::string& path, std::string_view content,
                                mode_t new_file_mode) {
  const std::string target = ResolveLinks(fs, path);

  struct stat old {};
  const bool exists = fs.Lstat(target, &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return Failed(FileOperation::kOpenForWriting);
  }
  if (exists && old.st_nlink > 1) {
    return WriteInPlace(fs, target, content, "the file has several hard links");
  }

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = fs.Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (exists && (errno == EACCES || errno == EPERM)) {
      return WriteInPlace(fs, target, content, "its directory allows no new file");
    }
    return Failed(FileOperation::kOpenForWriting);
  }

  auto abandon = [&](FileOperation operation) {
    WriteOutcome outcome = Failed(operation);
    if (fd >= 0) CloseQuietly(fs, fd);
    const int saved = errno;
    fs.Unlink(temporary);
    errno = saved;
    return outcome;
  };

  if (exists) {
    struct stat created {};
    if (fs.Fstat(fd, &created) != 0) return abandon(FileOperation::kOpenForWriting);
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        fs.Fchown(fd, old.st_uid, old.st_gid) != 0) {
      // A new file could not belong to the old file's owner: rewrite that one.
      CloseQuietly(fs, fd);
      fd = -1;
      fs.Unlink(temporary);
      return WriteInPlace(fs, target, content, "it belongs to another user or group");
    }
  }
  if (!WriteAll(fs, fd, content)) return abandon(FileOperation::kWrite);
  if (fs.Fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode) != 0) {
    return abandon(FileOperation::kWrite);
  }
  if (FsyncRetrying(fs, fd) != 0) return abandon(FileOperation::kFlush);
  const int closing = fd;
  fd = -1;
  if (!CloseChecked(fs, closing)) return abandon(FileOperation::kClose);
  if (fs.Rename(temporary, target) != 0) return abandon(FileOperation::kRename);

  // The new file is in place; flushing the directory makes the rename last.
  // A directory that cannot be flushed does not undo a finished save.
  const int directory = fs.Open(DirectoryOf(target), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (directory >= 0) {
    FsyncRetrying(fs, directory);
    fs.Close(directory);
  }
  return WriteOutcome{};
}

}  // namespace tw
