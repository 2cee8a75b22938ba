/*
 * Carries out the FileSystem operations with plain POSIX calls on descriptors wrapped in
 * FileHandle. Most results go back as the system gave them, with errno left for the caller to
 * read, so short reads and writes and EINTR are the caller's to handle; only HoldSaveDirectory
 * retries by itself. An opened handle stays open until Close is called on it, while the hold on a
 * save directory closes its own descriptor when destroyed. The stat calls share InfoOf, which
 * turns a struct stat into a FileInfo.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tw {

namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISLNK(mode)) return FileKind::kLink;
  return FileKind::kOther;
}

// What stat said, or nothing (errno set) when it failed.
std::optional<FileInfo> InfoOf(int result, const struct stat& status) {
  if (result != 0) return std::nullopt;
  FileInfo info;
  info.kind = KindOf(status.st_mode);
  // Keeps the set-id and sticky bits along with the nine permission bits, and drops the file type.
  info.permissions = static_cast<unsigned>(status.st_mode & 07777);
  // Read-only means that nobody has a write bit: 0444 & 0222 is 0, but 0464 & 0222 leaves 0020.
  // Whether this process may write is for MayWrite to say.
  info.read_only = (status.st_mode & 0222) == 0;
  info.links = static_cast<std::uint64_t>(status.st_nlink);
  info.modified = status.st_mtime;
  return info;
}

// The directory open, its flock held while this lives (closing lets go).
class PosixSaveDirectory final : public SaveDirectoryHold {
 public:
  // Takes over the descriptor; locked is false when the directory opened but flock failed.
  PosixSaveDirectory(int fd, bool locked) : fd_(fd), locked_(locked) {}
  ~PosixSaveDirectory() override { ::close(fd_); }
  // A copy would close the same descriptor a second time, by then perhaps another file's.
  PosixSaveDirectory(const PosixSaveDirectory&) = delete;
  PosixSaveDirectory& operator=(const PosixSaveDirectory&) = delete;

  bool locked() const override { return locked_; }
  DirectoryFlush Flush() override {
    // Syncing the directory puts its entries on disk, such as a name just changed by Rename;
    // syncing a file does not promise that.
    return ::fsync(fd_) == 0 ? DirectoryFlush::kFlushed : DirectoryFlush::kFailed;
  }

 private:
  int fd_;
  bool locked_;
};

// The descriptor a handle holds.
int Descriptor(FileHandle file) { return static_cast<int>(file.value); }

// Descriptor 0 is valid, so only negative results become the empty handle.
FileHandle Opened(int fd) { return fd < 0 ? FileHandle{} : FileHandle{fd}; }

class RealFileSystem final : public FileSystem {
 public:
  FileHandle OpenToRead(const std::string& path, Waiting waiting) override {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one.
    const int flags = O_RDONLY | O_CLOEXEC | (waiting == Waiting::kNever ? O_NONBLOCK : 0);
    return Opened(::open(path.c_str(), flags));
  }
  // O_EXCL refuses whatever has the name; O_NONBLOCK stays as a backstop,
  // so that no open here could wait on a FIFO.
  FileHandle CreateNew(const std::string& path, mode_t permissions) override {
    return Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, permissions));
  }
  FileHandle OpenToRewrite(const std::string& path) override {
    // Neither O_CREAT nor O_TRUNC: a missing file is an error, and the old bytes stay until they
    // are overwritten or SetSize cuts them.
    return Opened(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  }
  FileHandle StandardInput() override { return FileHandle{STDIN_FILENO}; }
  ssize_t Read(FileHandle file, void* data, std::size_t size) override {
    return ::read(Descriptor(file), data, size);
  }
  ssize_t ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) override {
    // Leaves the file position alone, so it can be mixed with Read.
    return ::pread(Descriptor(file), data, size, offset);
  }
  ssize_t Write(FileHandle file, const void* data, std::size_t size) override {
    return ::write(Descriptor(file), data, size);
  }
  int Flush(FileHandle file) override { return ::fsync(Descriptor(file)); }
  int Close(FileHandle file) override { return ::close(Descriptor(file)); }
  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int SetPermissions(FileHandle file, mode_t permissions) override {
    // Sets the bits exactly, whereas those given to CreateNew are reduced by the umask.
    return ::fchmod(Descriptor(file), permissions);
  }
  int SetSize(FileHandle file, off_t length) override { return ::ftruncate(Descriptor(file), length); }
  // posix_fallocate says EOPNOTSUPP or EINVAL where the file system cannot
  // reserve room.
  RoomReservation ReserveRoom(FileHandle file, off_t length) override {
    const int error = ::posix_fallocate(Descriptor(file), 0, length);
    if (error == 0) return RoomReservation::kReserved;
    if (error == EOPNOTSUPP || error == EINVAL) return RoomReservation::kNotOffered;
    // posix_fallocate returns its error instead of setting errno, so it is stored here for callers
    // that look there.
    errno = error;
    return RoomReservation::kFailed;
  }
  std::optional<FileInfo> LookAtOpen(FileHandle file) override {
    struct stat status {};
    return InfoOf(::fstat(Descriptor(file), &status), status);
  }
  std::optional<FileInfo> LookAt(const std::string& path, Links links) override {
    struct stat status {};
    const int result =
        links == Links::kFollowed ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    return InfoOf(result, status);
  }
  OwnerKeeping KeepOwnerOf(FileHandle new_file, const std::string& old_file) override {
    struct stat created {};
    struct stat old {};
    if (::fstat(Descriptor(new_file), &created) != 0 || ::lstat(old_file.c_str(), &old) != 0)
      return OwnerKeeping::kFailed;
    // With owner and group already equal no fchown is needed, so an unprivileged user's own file
    // counts as kept.
    if (created.st_uid == old.st_uid && created.st_gid == old.st_gid) return OwnerKeeping::kKept;
    return ::fchown(Descriptor(new_file), old.st_uid, old.st_gid) == 0 ? OwnerKeeping::kKept
                                                                       : OwnerKeeping::kNotAllowed;
  }
  // With the effective ids, as an open by this process would check.
  bool MayWrite(const std::string& path) override {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  }
  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    int fd = -1;
    do fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    int locked = -1;
    // Waits until any other holder lets go, starting again when a signal interrupts. Any other
    // failure still returns a hold, with locked() false; null means that the directory could not
    // be opened.
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    return std::make_unique<PosixSaveDirectory>(fd, locked == 0);
  }
  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    DIR* directory = ::opendir(path.c_str());
    if (!directory) return false;
    names.clear();
    // readdir returns null both at the end and on an error; only errno tells them apart, so it has
    // to start at 0.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    // Saved because closedir may change errno before the caller sees it.
    const int error = errno;
    ::closedir(directory);
    errno = error;
    return error == 0;
  }
  bool Readlink(const std::string& path, std::string& target) override {
    std::vector<char> buffer(256);
    for (;;) {
      const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
      if (length < 0) return false;
      // readlink cuts a long target without saying so, so a full buffer may be incomplete: a
      // result of 256 bytes in 256 is read again with 512.
      if (static_cast<std::size_t>(length) < buffer.size()) {
        target.assign(buffer.data(), static_cast<std::size_t>(length));
        return true;
      }
      buffer.resize(buffer.size() * 2);
    }
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static RealFileSystem file_system;
  return file_system;
}

}  // namespace tw
