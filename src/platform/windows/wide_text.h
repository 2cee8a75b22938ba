// Windows speaks UTF-16 in its wide API; the program speaks UTF-8. These
// convert at the edge, refusing text that is not valid in its own form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::windows {

// Nothing when the bytes are not valid UTF-8.
std::optional<std::wstring> Widen(std::string_view utf8);
// A lone surrogate becomes U+FFFD, so every name can still be shown.
std::string Narrow(std::wstring_view utf16);

}  // namespace tw::windows
