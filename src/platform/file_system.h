// What reading and writing TWINTALK.CFG and looking up the door's
// directories ask of the system, in the program's own terms (open to read,
// create a new file, rewrite in place, look at a file, hold the save's
// directory ...), behind one seam so that tests can make any of them fail.
// Each system answers natively: POSIX calls in platform/posix/, the wide
// Windows API in platform/windows/. A failure is -1, no file, false or
// nothing, with errno saying why (a Windows error given its nearest errno);
// what a system cannot do at all is a named answer (RoomReservation,
// DirectoryFlush, OwnerKeeping, FileInfo's permissions), never an error.
#pragma once

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_names.h"

namespace tw {

// What errno says after a call here failed because the user's disk quota is
// used up: EDQUOT where the system has it. Windows names the reason but has
// no errno for it, so its file system answers with this number of the
// program's own, which is no errno.
#ifdef _WIN32
inline constexpr int kQuotaFull = -3;
#else
inline constexpr int kQuotaFull = EDQUOT;
#endif

// A file open through the seam: a descriptor on POSIX, the HANDLE itself on
// Windows. It is closed by FileSystem::Close, nothing else.
struct FileHandle {
  static constexpr std::intptr_t kNoFile = -1;
  std::intptr_t value = kNoFile;

  // False for the handle of no file, which a failed open gives.
  explicit operator bool() const { return value != kNoFile; }
  friend bool operator==(FileHandle, FileHandle) = default;
};

// Whether opening a file to read waits for somebody to write to it.
enum class Waiting {
  kNever,       // a FIFO opens at once, so it cannot hold the program's start
  kForAWriter,  // as any reader opens it: a FIFO waits for its writer
};

// What reserving room for a file's content came to.
enum class RoomReservation {
  kReserved,
  kNotOffered,  // the file system reserves no room ahead: writing finds out
  kFailed,      // errno says why
};

// What flushing a save's directory came to.
enum class DirectoryFlush {
  kFlushed,
  kFailed,         // errno says why
  kWithTheRename,  // the system wrote the new entry through as it renamed
};

// What giving a save's new file the old file's owner and group came to.
enum class OwnerKeeping {
  kKept,        // the new file has them (it had them already, or was given them)
  kNotAllowed,  // the system would not give them (errno says why): only the
                // old file itself can keep them then
  kFailed,      // the files could not be looked at (errno says why)
  kNoOwners,    // the system gives files no owner and group of this kind
};

// A save's hold on the directory of the file it writes: while it lives, no
// other twconfig's save runs there, where the system can lock the directory.
class SaveDirectoryHold {
 public:
  virtual ~SaveDirectoryHold() = default;
  // False where the directory could not be locked (flock says ENOLCK on some
  // network file systems): other saves are not held off then.
  virtual bool locked() const = 0;
  // Makes the directory's entries, and so the save's rename, last.
  virtual DirectoryFlush Flush() = 0;
};

// What stands at a name.
enum class FileKind {
  kRegular,
  kDirectory,
  kLink,
  kOther,  // a FIFO, a device, a socket: nothing a save may read or replace
};

// Whether a look at a path goes through a symbolic link to where it leads.
enum class Links { kFollowed, kNotFollowed };

// What a look at a file tells, as each system has it.
struct FileInfo {
  FileKind kind = FileKind::kOther;
  // The permission bits (07777), where files have them: a save gives them to
  // the new file.
  std::optional<unsigned> permissions;
  // Marked so that nobody writes it: no write permission for anyone, or
  // Windows' read-only attribute.
  bool read_only = false;
  std::uint64_t links = 1;   // its names (hard links)
  std::time_t modified = 0;  // seconds since 1970
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file, to read from its start; no file, with errno set, when
  // it cannot be opened. Not inherited by programs this one starts, as no
  // file opened here is.
  virtual FileHandle OpenToRead(const std::string& path, Waiting waiting) = 0;
  // A new file, to write: refused (EEXIST) when anything has the name, a
  // link too, which is never followed. Its owner may not write it later when
  // permissions say so.
  virtual FileHandle CreateNew(const std::string& path, mode_t permissions) = 0;
  // An existing file, to write over its content where it stands.
  virtual FileHandle OpenToRewrite(const std::string& path) = 0;
  // The program's standard input, which is not closed here.
  virtual FileHandle StandardInput() = 0;
  virtual ssize_t Read(FileHandle file, void* data, std::size_t size) = 0;
  // Reads at offset, leaving where Read goes on unchanged.
  virtual ssize_t ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) = 0;
  virtual ssize_t Write(FileHandle file, const void* data, std::size_t size) = 0;
  // Makes what was written to the file last.
  virtual int Flush(FileHandle file) = 0;
  // A failure may carry a delayed write error; the handle is of no use
  // after it either way.
  virtual int Close(FileHandle file) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
  virtual int SetPermissions(FileHandle file, mode_t permissions) = 0;
  virtual int SetSize(FileHandle file, off_t length) = 0;
  // Room for length bytes, so that a full disk is found before writing; the
  // file's size is then at least length.
  virtual RoomReservation ReserveRoom(FileHandle file, off_t length) = 0;
  // The open file; nothing, with errno set, when it cannot be looked at.
  virtual std::optional<FileInfo> LookAtOpen(FileHandle file) = 0;
  // What stands at path (a link itself, unless links are followed);
  // nothing, with errno set, when nothing can be looked at there.
  virtual std::optional<FileInfo> LookAt(const std::string& path, Links links) = 0;
  // Gives the file open as new_file the owner and group of the file at
  // old_file (a link there is not followed).
  virtual OwnerKeeping KeepOwnerOf(FileHandle new_file, const std::string& old_file) = 0;
  // Whether this process may write the file, as opening it would find;
  // false with errno set (EACCES, EROFS, ENOENT ...) when not.
  virtual bool MayWrite(const std::string& path) = 0;
  // Holds the directory for a save, waiting for another twconfig's save
  // there to end; nothing, with errno set, when it cannot be opened.
  virtual std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) = 0;
  // The names in a directory, "." and ".." left out; false with errno set.
  virtual bool ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
  // The target of a symbolic link; false with errno set when it cannot be read.
  virtual bool Readlink(const std::string& path, std::string& target) = 0;
};

// The real thing.
FileSystem& SystemFileSystem();

// Whether a directory stands at path, links followed.
inline bool IsDirectory(FileSystem& files, const std::string& path) {
  const std::optional<FileInfo> info = files.LookAt(path, Links::kFollowed);
  return info && info->kind == FileKind::kDirectory;
}

}  // namespace tw
