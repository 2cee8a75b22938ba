/*
 * Converts between UTF-8 and UTF-16 with two calls each way, one to measure and one to fill a
 * string of that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <limits>

namespace tw::windows {

std::optional<std::wstring> Widen(std::string_view utf8) {
  // The API treats a length of zero as an error, so empty text is answered here.
  if (utf8.empty()) return std::wstring();
  if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return std::string();
  // One UTF-16 unit needs at most three UTF-8 bytes, so this limit keeps the result's length
  // within an int.
  if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3)) return std::string();
  const int size = static_cast<int>(utf16.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace tw::windows
