#include "config/safe_file_writer.h"

#include <cerrno>
#include <optional>
#include <random>

#include "platform/paths.h"
#include "platform/posix_names.h"
#include "platform/write_all.h"

namespace tw {

namespace {

// A call that signals keep interrupting is given up in the end, so that a
// file system that always says EINTR cannot hang the save.
constexpr int kMostInterruptions = 1000;
constexpr int kMostLinks = 40;

constexpr char kTemporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 8;

FileError Failure(FileOperation operation) { return FileError{operation, errno}; }

WriteOutcome Failed(FileOperation operation) {
  WriteOutcome outcome;
  outcome.error = Failure(operation);
  return outcome;
}

// Repeats a call that returns -1 with EINTR.
template <typename Call>
auto Uninterrupted(Call call) {
  for (int attempt = 1;; ++attempt) {
    const auto result = call();
    if (!(result < 0 && errno == EINTR) || attempt == kMostInterruptions) return result;
  }
}

bool WriteBytes(FileSystem& fs, int fd, std::string_view content) {
  return WriteAll(content, [&](const char* data, std::size_t size) { return fs.Write(fd, data, size); });
}

// Small pieces go out together (a file of the usual size in one write), a
// large one from where it stands.
bool WriteContent(FileSystem& fs, int fd, const FileContent& content) {
  constexpr std::size_t kBatch = 64 * 1024;
  std::string batch;
  for (const std::string_view piece : content.pieces()) {
    if (batch.size() + piece.size() > kBatch) {
      if (!WriteBytes(fs, fd, batch)) return false;
      batch.clear();
    }
    if (piece.size() > kBatch) {
      if (!WriteBytes(fs, fd, piece)) return false;
    } else {
      batch += piece;
    }
  }
  return WriteBytes(fs, fd, batch);
}

int Reserve(FileSystem& fs, int fd, off_t length) {
  int result = EINTR;
  for (int attempt = 0; attempt < kMostInterruptions && result == EINTR; ++attempt) {
    result = fs.Fallocate(fd, length);
  }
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

// Temporary files are hidden beside the file: ".TWINTALK.CFG.twconfig-" and
// eight letters or digits.
std::string TemporaryPrefix(const std::string& target) {
  return JoinPath(DirectoryOf(target), "." + FileNameOf(target) + ".twconfig-");
}

std::string TemporaryName(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::string name = TemporaryPrefix(target);
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
    name.push_back(kTemporaryLetters[generator() % (sizeof kTemporaryLetters - 1)]);
  }
  return name;
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = FileNameOf(TemporaryPrefix(target));
  if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  return name.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string::npos;
}

// The new content's file, hidden beside the target while it is written:
// created afresh, and closed and removed again unless it took the target's
// place. Removing it keeps errno, so a failure is reported as it happened.
class TemporaryFile {
 public:
  explicit TemporaryFile(FileSystem& fs) : fs_(fs) {}
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False with errno set when none could be created.
  bool Create(const std::string& target) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = TemporaryName(target);
      fd_ = Uninterrupted([&] { return fs_.Open(path_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) path_.clear();
    return fd_ >= 0;
  }
  int fd() const { return fd_; }

  // Closes it, reporting a failure of close itself (it may carry a delayed
  // write error).
  bool Close() {
    const int closing = fd_;
    fd_ = -1;
    return CloseChecked(fs_, closing);
  }
  // Renames it over target; from then on it is the target and stays.
  bool TakePlaceOf(const std::string& target) {
    if (Uninterrupted([&] { return fs_.Rename(path_, target); }) != 0) return false;
    path_.clear();
    return true;
  }
  void Abandon() {
    if (fd_ >= 0) CloseQuietly(fs_, fd_);
    fd_ = -1;
    if (path_.empty()) return;
    const int saved = errno;
    Uninterrupted([&] { return fs_.Unlink(path_); });
    errno = saved;
    path_.clear();
  }

 private:
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
};

// The directory of the file, open while a save runs. Every save of twconfig
// locks it (waiting for another save to finish), so that two saves never
// interleave and a temporary file found while holding the lock was left by a
// save that was killed half-way; those are removed. A directory that cannot
// be opened or locked is written without. Its flush at the end makes the
// rename last.
class SaveDirectory {
 public:
  SaveDirectory(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
    const int saved = errno;
    fd_ = Uninterrupted([&] { return fs_.Open(path_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    locked_ = fd_ >= 0 && Uninterrupted([&] { return fs_.Flock(fd_, LOCK_EX); }) == 0;
    errno = saved;
  }
  ~SaveDirectory() {
    if (fd_ >= 0) CloseQuietly(fs_, fd_);
  }
  SaveDirectory(const SaveDirectory&) = delete;
  SaveDirectory& operator=(const SaveDirectory&) = delete;

  void RemoveLeftoversOf(const std::string& target) {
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

  // A directory that cannot be flushed does not undo a finished save.
  void Flush() {
    if (fd_ < 0) return;
    const int saved = errno;
    Uninterrupted([&] { return fs_.Fsync(fd_); });
    errno = saved;
  }

 private:
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  bool locked_ = false;
};

// Where a path leads, through symbolic links (also a dangling one, whose
// target is then created), and what stands there.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status {};
};

// False with errno set when a link on the way, or the file, cannot be looked at.
bool FindTarget(FileSystem& fs, const std::string& path, Target& target) {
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

// Rewrites the file where it stands. Space for the new content is reserved
// first, so a full disk is found out before the old content is touched; a
// mode to set is set before that. A failure after the first byte was written
// leaves the file damaged, which the error reports.
WriteOutcome WriteInPlace(FileSystem& fs, const std::string& target, const FileContent& content,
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

// Why the file at the target may not be written at all: it is no regular
// file, or this process may not write it (a read-only TWINTALK.CFG is the
// SysOp's own choice, even where the directory would let us replace it, and
// even for root, whom the system lets write anything). A new default file,
// asked for because the old one could not be read, takes the place even of
// that one.
std::optional<WriteOutcome> Refusal(FileSystem& fs, const Target& found, bool keep_mode) {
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

}  // namespace

std::string FileContent::Joined() const {
  std::string whole;
  whole.reserve(size_);
  for (const std::string_view piece : pieces_) whole += piece;
  return whole;
}

// The lock while it is held: the directory locked, and what stands at the
// path's end.
struct SaveLock::Held {
  Held(FileSystem& fs, const Target& found) : target(found), directory(fs, DirectoryOf(found.path)) {}
  Target target;
  SaveDirectory directory;
};

SaveLock::SaveLock(FileSystem& fs, const std::string& path) : file_system_(fs) {
  Target found;
  if (!FindTarget(fs, path, found)) {
    error_ = Failure(FileOperation::kOpenForWriting);
    return;
  }
  // Locked first, then looked at again: what stands there is what the lock guards.
  auto held = std::make_unique<Held>(fs, found);
  if (!FindTarget(fs, path, held->target)) {
    error_ = Failure(FileOperation::kOpenForWriting);
    return;
  }
  held->directory.RemoveLeftoversOf(held->target.path);
  held_ = std::move(held);
}

SaveLock::~SaveLock() = default;

WriteOutcome SaveLock::Commit(const FileContent& content, mode_t new_file_mode,
                              ExistingFileMode existing_mode) {
  // The lock goes with the commit, however it ends.
  const std::unique_ptr<Held> held = std::move(held_);
  if (!held) {
    WriteOutcome refused;
    refused.error = error_.value_or(FileError{FileOperation::kOpenForWriting, EBADF});
    return refused;
  }
  FileSystem& fs = file_system_;
  const Target& found = held->target;
  const std::string& target = found.path;
  const bool exists = found.exists;
  const struct stat& old = found.status;
  const bool keep_mode = existing_mode == ExistingFileMode::kKeep;
  if (std::optional<WriteOutcome> refused = Refusal(fs, found, keep_mode)) return *refused;
  // Where the file is rewritten in place, its mode is changed only when asked to.
  const std::optional<mode_t> in_place_mode = keep_mode ? std::nullopt : std::optional<mode_t>(new_file_mode);

  if (exists && old.st_nlink > 1) {
    return WriteInPlace(fs, target, content, "the file has several hard links", in_place_mode);
  }

  TemporaryFile temporary(fs);
  if (!temporary.Create(target)) {
    if (exists && (errno == EACCES || errno == EPERM)) {
      return WriteInPlace(fs, target, content, "its directory allows no new file", in_place_mode);
    }
    return Failed(FileOperation::kOpenForWriting);
  }
  if (exists) {
    struct stat created {};
    if (Uninterrupted([&] { return fs.Fstat(temporary.fd(), &created); }) != 0) {
      return Failed(FileOperation::kOpenForWriting);
    }
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        Uninterrupted([&] { return fs.Fchown(temporary.fd(), old.st_uid, old.st_gid); }) != 0) {
      // A new file could not belong to the old file's owner: rewrite that one.
      temporary.Abandon();
      return WriteInPlace(fs, target, content, "it belongs to another user or group", in_place_mode);
    }
  }
  if (!WriteContent(fs, temporary.fd(), content)) return Failed(FileOperation::kWrite);
  const mode_t mode = exists && keep_mode ? (old.st_mode & 07777) : new_file_mode;
  if (Uninterrupted([&] { return fs.Fchmod(temporary.fd(), mode); }) != 0) {
    return Failed(FileOperation::kWrite);
  }
  if (Uninterrupted([&] { return fs.Fsync(temporary.fd()); }) != 0) return Failed(FileOperation::kFlush);
  if (!temporary.Close()) return Failed(FileOperation::kClose);
  if (!temporary.TakePlaceOf(target)) return Failed(FileOperation::kRename);

  // The new file is in place. Should the directory not flush, the rename may
  // not outlast a power cut, but every reader sees the new file already and
  // the old one is gone: the save counts as done.
  held->directory.Flush();
  return WriteOutcome{};
}

WriteOutcome ReplaceFileContent(FileSystem& fs, const std::string& path, const FileContent& content,
                                mode_t new_file_mode, ExistingFileMode existing_mode) {
  SaveLock lock(fs, path);
  return lock.Commit(content, new_file_mode, existing_mode);
}

}  // namespace tw
