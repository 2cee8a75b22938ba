// The path Windows itself has for an open file: links followed, in the
// spelling of the disk, as the program shows and compares paths.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tw::windows {

// Without the \\?\ prefix (\\?\UNC\server\share becomes \\server\share);
// nothing with errno set when Windows cannot tell.
std::optional<std::wstring> FinalPathOf(HANDLE handle);

}  // namespace tw::windows
