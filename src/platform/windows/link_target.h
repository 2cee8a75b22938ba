// What a symbolic link on Windows says, one step: the path stored in its
// reparse point, as the link was made (relative or absolute).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tw::windows {

// The target of the link open (itself, not followed) as `link`; nothing with
// errno set when it cannot be read, EINVAL when it is no symbolic link.
std::optional<std::wstring> SymbolicLinkTarget(HANDLE link);

}  // namespace tw::windows
