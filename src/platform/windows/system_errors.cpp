/*
 * Translates Windows error codes into errno values, so that callers can report failures the POSIX
 * way. FailWithLastError reads the thread's last error and passes it through ErrorNumberOf, so it
 * must run before another API call can overwrite that error.
 */
#include "platform/windows/system_errors.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/posix_names.h"

namespace tw::windows {

namespace {
// A user's disk quota used up: Windows' code 1295, which mingw-w64 does not name.
constexpr std::uint32_t kDiskQuotaExceeded = 1295;
}  // namespace

// Several Windows codes share one number, so the translation cannot be reversed: a sharing
// violation and a denied access both become EACCES.
int ErrorNumberOf(std::uint32_t windows_error) {
  switch (windows_error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case kDiskQuotaExceeded: return kQuotaFull;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED: return EOPNOTSUPP;
    // ERROR_SUCCESS has no case either, so a failure reported without a code still becomes EIO
    // rather than 0.
    default: return EIO;
  }
}

// Callers that return something other than an int ignore the -1 and use only the errno it sets.
int FailWithLastError() {
  errno = ErrorNumberOf(::GetLastError());
  return -1;
}

}  // namespace tw::windows
