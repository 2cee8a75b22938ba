// Windows' error codes choose the same messages as the POSIX error numbers do.
#include "platform/windows/system_errors.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "config/runtime_error.h"
#include "platform/posix_names.h"

namespace tw::windows {
namespace {

TEST(SystemErrors, EachCodeHasItsErrorNumber) {
  // Several codes share one number, as both not-found codes give ENOENT, so the Windows code can't
  // be told back from errno.
  const std::pair<DWORD, int> cases[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},
      {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_SHARING_VIOLATION, EACCES},
      {ERROR_FILE_EXISTS, EEXIST},
      {ERROR_ALREADY_EXISTS, EEXIST},
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},
      {1295, kQuotaFull},
      {ERROR_WRITE_PROTECT, EROFS},
      {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
      {ERROR_DIRECTORY, ENOTDIR},
      {ERROR_NOT_SAME_DEVICE, EXDEV},
      {ERROR_INVALID_HANDLE, EBADF},
      {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
      {ERROR_NOT_SUPPORTED, EOPNOTSUPP},
      {ERROR_CALL_NOT_IMPLEMENTED, EOPNOTSUPP},
      {ERROR_CRC, EIO},
  };
  for (const auto& [code, number] : cases) EXPECT_EQ(ErrorNumberOf(code), number) << "code " << code;
}

// What the door's German messages say of the Windows failures a SysOp meets.
TEST(SystemErrors, TheDoorsMessagesNameWhatWentWrong) {
  // Only a fragment of each message is given, enough to tell the failures apart; the wording
  // around it may change without breaking the test.
  const std::pair<DWORD, const char*> cases[] = {
      {ERROR_ACCESS_DENIED, "Zugriff verweigert"},
      {ERROR_WRITE_PROTECT, "Diskette ist schreibgesch"},
      {ERROR_DISK_FULL, "Diskette/Festplatte voll"},
      {1295, "Diskette/Festplatte voll"},
  };
  for (const auto& [code, text] : cases) {
    // Takes the whole path of a failed write: the Windows code becomes an error number, and that
    // number picks the message.
    const std::string_view message = RuntimeErrorMessage(
        FileError{FileOperation::kWrite, ErrorNumberOf(code)}, "TWINTALK.CFG", SystemFileSystem());
    EXPECT_NE(message.find(text), std::string::npos) << code << ": " << message;
  }
}

TEST(SystemErrors, AFailureSetsErrnoFromTheLastError) {
  // Cleared first, so that the ENOENT below can only come from this call. The last error is set
  // right before it, since another Windows call in between could overwrite it.
  errno = 0;
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FailWithLastError(), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace tw::windows
