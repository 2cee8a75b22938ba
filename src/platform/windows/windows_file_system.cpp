// The file system on Windows: every name through the wide (UTF-16) API, so a
// path in any script works. A FileHandle holds the HANDLE itself.
#include <aclapi.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix_names.h"
#include "platform/windows/directory_mutex.h"
#include "platform/windows/link_target.h"
#include "platform/windows/owned_handle.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace tw {

namespace {

using windows::FailWithLastError;
using windows::Narrow;
using windows::OwnedHandle;
using windows::Widen;

// The directory held through its named mutex: Windows locks ranges of
// files, not directories. Its entries need no flush of their own: the
// rename writes them through.
class WindowsSaveDirectory final : public SaveDirectoryHold {
 public:
  explicit WindowsSaveDirectory(std::optional<windows::DirectoryMutex> mutex) : mutex_(std::move(mutex)) {}
  bool locked() const override { return mutex_.has_value(); }
  DirectoryFlush Flush() override { return DirectoryFlush::kWithTheRename; }

 private:
  std::optional<windows::DirectoryMutex> mutex_;
};

int Fail(int error) {
  errno = error;
  return -1;
}

// A path for the wide API; false (EINVAL) when it is not valid UTF-8.
bool WidePath(const std::string& path, std::wstring& wide) {
  std::optional<std::wstring> converted = Widen(path);
  // Widen accepts an empty string, so emptiness needs its own test. A zero byte inside the path
  // would end the name early once it is passed on as a C string.
  if (!converted || path.empty() || path.find('\0') != std::string::npos) {
    errno = path.empty() ? ENOENT : EINVAL;
    return false;
  }
  wide = std::move(*converted);
  return true;
}

std::int64_t SecondsSince1970(const FILETIME& time) {
  const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;  // 100 ns steps since 1601
  // The difference is unsigned, so a time before 1970 would wrap to a huge number; it becomes 0
  // instead. 116444736010000000 ticks leave 10000000 after the subtraction, which is 1 second.
  return ticks < kTicksTo1970 ? 0 : static_cast<std::int64_t>((ticks - kTicksTo1970) / 10000000ULL);
}

// Other reparse points, such as junctions, carry a different tag and do not count. The handle must
// have been opened with FILE_FLAG_OPEN_REPARSE_POINT, or it stands for the link's target and the
// answer is false.
bool IsSymbolicLink(HANDLE handle) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
         (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && tag.ReparseTag == IO_REPARSE_TAG_SYMLINK;
}

// What Windows tells of an open handle: the kind, the read-only attribute,
// the links and the modification time; its files have no permission bits
// (who may use one is its DACL). A pipe (a FIFO under wine) or a device
// (NUL, CON, a device node under wine) is only of another kind, so that it is
// refused as no regular file.
std::optional<FileInfo> InfoOf(HANDLE handle, Links links) {
  FileInfo info;
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return info;
  BY_HANDLE_FILE_INFORMATION found{};
  if (!::GetFileInformationByHandle(handle, &found)) {
    FailWithLastError();
    return std::nullopt;
  }
  const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (links == Links::kNotFollowed && IsSymbolicLink(handle)) {
    info.kind = FileKind::kLink;
  } else {
    info.kind = directory ? FileKind::kDirectory : FileKind::kRegular;
    info.read_only = !directory && (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
  }
  info.links = found.nNumberOfLinks;
  info.modified = static_cast<std::time_t>(SecondsSince1970(found.ftLastWriteTime));
  return info;
}

// A handle to the file or directory itself that reads no content; a link
// itself when follow is false.
OwnedHandle OpenForAttributes(const std::wstring& path, bool follow) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (!follow) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return OwnedHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, flags, nullptr));
}

// Wine keeps no DACL of a file: it makes one of the Unix mode, and a mode of
// a DACL, by rules of its own (the group gets the owner's rights, reading
// brings executing), so that a DACL copied there would widen the mode.
bool RunsUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Who may read and write the old file goes over to the new one: its DACL,
// protected from the directory's as the old one's was. False with errno set
// when it could not be, as the new file would be open to more users than the
// old; true when the old file has no DACL (a file system without ACLs).
bool CopyDacl(const std::wstring& old_file, const std::wstring& new_file) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = ::GetNamedSecurityInfoW(old_file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                        nullptr, &dacl, nullptr, &descriptor);
  if (error == ERROR_SUCCESS && dacl != nullptr) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    const bool is_protected =
        ::GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        (is_protected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    error = ::SetNamedSecurityInfoW(const_cast<wchar_t*>(new_file.c_str()), SE_FILE_OBJECT, what, nullptr,
                                    nullptr, dacl, nullptr);
  }
  if (descriptor != nullptr) ::LocalFree(descriptor);
  if (error == ERROR_SUCCESS) return true;
  errno = windows::ErrorNumberOf(error);
  return false;
}

// What the new file takes on of the old one before it takes its place: the
// hidden, system, archive and not-indexed marks, set even where they seem
// set already (wine shows a dot file as hidden without keeping the mark),
// and the DACL but under wine.
bool TakeOnOldFile(const std::wstring& old_file, const std::wstring& new_file) {
  constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD old_attributes = ::GetFileAttributesW(old_file.c_str());
  if (old_attributes == INVALID_FILE_ATTRIBUTES || (old_attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  if (!RunsUnderWine() && !CopyDacl(old_file, new_file)) return false;
  const DWORD attributes = ::GetFileAttributesW(new_file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  const DWORD now = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
  const DWORD wanted = (now & ~kMarks) | (old_attributes & kMarks);
  ::SetFileAttributesW(new_file.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted);
  return true;
}

// Whether Windows takes the path for a device: \\.\CON, or CON, NUL, COM1
// and the like, which name a device in every directory.
bool NamesADevice(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  return length > 0 && length < full.size() && full.compare(0, 4, L"\\\\.\\") == 0;
}

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }

// The file opened as asked; no file, with errno set, when it could not be.
// Handles are not inherited by programs this one starts.
FileHandle OpenFile(const std::string& path, DWORD access, DWORD disposition, DWORD attributes) {
  std::wstring wide;
  if (!WidePath(path, wide)) return FileHandle{};
  const HANDLE handle =
      ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    disposition, attributes, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return FileHandle{reinterpret_cast<std::intptr_t>(handle)};
  const DWORD error = ::GetLastError();
  // A directory opened as a file: what POSIX says of it.
  const DWORD found = ::GetFileAttributesW(wide.c_str());
  if (error == ERROR_ACCESS_DENIED && found != INVALID_FILE_ATTRIBUTES &&
      (found & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
  } else if (NamesADevice(wide)) {
    // A device's name in any directory (CON, AUX, COM1) with no device
    // behind it, as CON without a console: what POSIX says of a device
    // without its hardware.
    errno = ENXIO;
  } else {
    errno = windows::ErrorNumberOf(error);
  }
  return FileHandle{};
}

// What Windows answers where a file system cannot reserve room (wine:
// ERROR_CALL_NOT_IMPLEMENTED), or errno set from its answer.
RoomReservation RoomRefused(DWORD error) {
  switch (error) {
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
    case ERROR_INVALID_PARAMETER: return RoomReservation::kNotOffered;
    default: errno = windows::ErrorNumberOf(error); return RoomReservation::kFailed;
  }
}

class WindowsFileSystem final : public FileSystem {
 public:
  // Windows has no FIFO that an open would wait on: a named pipe without
  // its server fails to open.
  FileHandle OpenToRead(const std::string& path, Waiting) override {
    return OpenFile(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  }
  // Windows keeps one permission bit of its own: read-only, for a file its
  // owner may not write.
  FileHandle CreateNew(const std::string& path, mode_t permissions) override {
    return OpenFile(path, GENERIC_WRITE, CREATE_NEW,
                    (permissions & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY);
  }
  FileHandle OpenToRewrite(const std::string& path) override {
    return OpenFile(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  }
  // No file, with errno EBADF, where the program was started without one.
  FileHandle StandardInput() override {
    const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
      errno = EBADF;
      return FileHandle{};
    }
    return FileHandle{reinterpret_cast<std::intptr_t>(handle)};
  }

  ssize_t Read(FileHandle file, void* data, std::size_t size) override {
    if (!file) return Fail(EBADF);
    const HANDLE handle = HandleOf(file);
    DWORD got = 0;
    if (!::ReadFile(handle, data, Chunk(size), &got, nullptr)) {
      if (::GetLastError() == ERROR_HANDLE_EOF || ::GetLastError() == ERROR_BROKEN_PIPE) return 0;
      return FailWithLastError();
    }
    return static_cast<ssize_t>(got);
  }

  // Reads at offset and leaves the file position where it was, as pread does.
  ssize_t ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) override {
    if (!file) return Fail(EBADF);
    if (offset < 0) return Fail(EINVAL);
    const HANDLE handle = HandleOf(file);
    LARGE_INTEGER here{};
    if (!::SetFilePointerEx(handle, LARGE_INTEGER{}, &here, FILE_CURRENT)) return FailWithLastError();
    OVERLAPPED at{};
    const auto position = static_cast<std::uint64_t>(offset);
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    const bool read = ::ReadFile(handle, data, Chunk(size), &got, &at);
    const DWORD error = ::GetLastError();
    ::SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
    if (!read) {
      if (error == ERROR_HANDLE_EOF) return 0;
      return Fail(windows::ErrorNumberOf(error));
    }
    return static_cast<ssize_t>(got);
  }

  ssize_t Write(FileHandle file, const void* data, std::size_t size) override {
    if (!file) return Fail(EBADF);
    DWORD written = 0;
    if (!::WriteFile(HandleOf(file), data, Chunk(size), &written, nullptr)) return FailWithLastError();
    return static_cast<ssize_t>(written);
  }

  int Flush(FileHandle file) override {
    if (!file) return Fail(EBADF);
    return ::FlushFileBuffers(HandleOf(file)) ? 0 : FailWithLastError();
  }

  int Close(FileHandle file) override {
    if (!file) return Fail(EBADF);
    return ::CloseHandle(HandleOf(file)) ? 0 : FailWithLastError();
  }

  // Takes the old file's place in one step, as rename does: a reader finds
  // the old file or the new one, never none (ReplaceFileW moves the old one
  // aside first, and under wine deletes a symbolic link's file). The new file
  // takes on the old one's marks and DACL before.
  int Rename(const std::string& from, const std::string& to) override {
    std::wstring wide_from, wide_to;
    if (!WidePath(from, wide_from) || !WidePath(to, wide_to)) return -1;
    if (!TakeOnOldFile(wide_to, wide_from)) return -1;
    if (::MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    return FailWithLastError();
  }

  int Unlink(const std::string& path) override {
    std::wstring wide;
    if (!WidePath(path, wide)) return -1;
    return ::DeleteFileW(wide.c_str()) ? 0 : FailWithLastError();
  }

  // The read-only bit, as CreateNew sets it.
  int SetPermissions(FileHandle file, mode_t permissions) override {
    if (!file) return Fail(EBADF);
    const HANDLE handle = HandleOf(file);
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
      return FailWithLastError();
    DWORD attributes = basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
    if (permissions & S_IWUSR) {
      attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    } else {
      attributes |= FILE_ATTRIBUTE_READONLY;
    }
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    if (!::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic))
      return FailWithLastError();
    return 0;
  }

  // A Windows file's owner is whoever made it, and who may use it is said
  // by its DACL, which the rename carries over: nothing to give here.
  OwnerKeeping KeepOwnerOf(FileHandle new_file, const std::string&) override {
    if (!new_file) {
      errno = EBADF;
      return OwnerKeeping::kFailed;
    }
    return OwnerKeeping::kNoOwners;
  }

  int SetSize(FileHandle file, off_t length) override {
    if (!file) return Fail(EBADF);
    if (length < 0) return Fail(EINVAL);
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(HandleOf(file), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : FailWithLastError();
  }

  // Reserves the room, and makes the file that long if it is shorter, as
  // posix_fallocate does.
  RoomReservation ReserveRoom(FileHandle file, off_t length) override {
    if (!file || length < 0) {
      errno = file ? EINVAL : EBADF;
      return RoomReservation::kFailed;
    }
    const HANDLE handle = HandleOf(file);
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = length;
    if (!::SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room)) {
      return RoomRefused(::GetLastError());
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle, &size) && size.QuadPart < length) {
      FILE_END_OF_FILE_INFO end{};
      end.EndOfFile.QuadPart = length;
      if (!::SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end)) {
        return RoomRefused(::GetLastError());
      }
    }
    return RoomReservation::kReserved;
  }

  std::optional<FileInfo> LookAtOpen(FileHandle file) override {
    if (!file) {
      errno = EBADF;
      return std::nullopt;
    }
    return InfoOf(HandleOf(file), Links::kFollowed);
  }

  std::optional<FileInfo> LookAt(const std::string& path, Links links) override {
    std::wstring wide;
    if (!WidePath(path, wide)) return std::nullopt;
    const OwnedHandle handle = OpenForAttributes(wide, links == Links::kFollowed);
    if (!handle) {
      FailWithLastError();
      return std::nullopt;
    }
    return InfoOf(handle.get(), links);
  }

  // Whether this process could open the file for writing: Windows decides by
  // the ACL and the read-only attribute, so ask it by opening.
  bool MayWrite(const std::string& path) override {
    std::wstring wide;
    if (!WidePath(path, wide)) return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      FailWithLastError();
      return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      errno = EACCES;
      return false;
    }
    const OwnedHandle handle(::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) FailWithLastError();
    return static_cast<bool>(handle);
  }

  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    std::wstring wide;
    if (!WidePath(directory, wide)) return nullptr;
    const OwnedHandle handle = OpenForAttributes(wide, true);
    if (!handle) {
      FailWithLastError();
      return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle.get(), &info)) {
      FailWithLastError();
      return nullptr;
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      errno = ENOTDIR;
      return nullptr;
    }
    return std::make_unique<WindowsSaveDirectory>(windows::DirectoryMutex::Take(handle.get(), true));
  }

  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    std::wstring wide;
    if (!WidePath(path, wide)) return false;
    if (!wide.empty() && wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
    wide += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
      // No match at all means an empty listing, as in the root of an empty drive, which has no "."
      // and ".." entries.
      if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
        names.clear();
        return true;
      }
      FailWithLastError();
      return false;
    }
    // Cleared only once the search has begun, so an earlier failure leaves the caller's list as it
    // was.
    names.clear();
    do {
      const std::wstring name = entry.cFileName;
      if (name != L"." && name != L"..") names.push_back(Narrow(name));
    } while (::FindNextFileW(search, &entry));
    // The loop ends at the last entry and on an error alike, and only this code tells which. It is
    // read before FindClose can replace it.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
      errno = windows::ErrorNumberOf(error);
      return false;
    }
    return true;
  }

  // What the link itself says, one step, as readlink reads it: the next
  // link of a chain is for the caller to read in turn.
  bool Readlink(const std::string& path, std::string& target) override {
    std::wstring wide;
    if (!WidePath(path, wide)) return false;
    const OwnedHandle link = OpenForAttributes(wide, false);
    if (!link) {
      FailWithLastError();
      return false;
    }
    const std::optional<std::wstring> stored = windows::SymbolicLinkTarget(link.get());
    if (!stored) return false;
    target = Narrow(*stored);
    return true;
  }

 private:
  // The API counts bytes in 32 bits, where a plain cast would turn 4 GiB into 0. Larger requests
  // are cut to 1 GiB and show as a short read or write.
  static DWORD Chunk(std::size_t size) { return size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size); }
};

}  // namespace

// One table serves the whole process, so a descriptor means the same file to every caller. It is
// built at the first call, which C++ makes safe between threads.
FileSystem& SystemFileSystem() {
  static WindowsFileSystem file_system;
  return file_system;
}

}  // namespace tw
