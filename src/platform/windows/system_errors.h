// Windows reports failures as its own error codes; the program's messages
// (the door's German texts among them) are chosen by POSIX error numbers.
#pragma once

#include <cstdint>

namespace tw::windows {

// The error number that stands for a Windows error code (EIO for one without
// a closer match; kQuotaFull for a used-up quota).
int ErrorNumberOf(std::uint32_t windows_error);

// Sets errno from GetLastError() and returns -1, as a failed system call does.
int FailWithLastError();

}  // namespace tw::windows
