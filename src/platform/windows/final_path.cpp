/*
 * Asks Windows for a handle's normalized path, growing the buffer until it fits, then strips the
 * prefix.
 */
#include "platform/windows/final_path.h"

#include <cerrno>

#include "platform/windows/system_errors.h"

namespace tw::windows {

std::optional<std::wstring> FinalPathOf(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                     FILE_NAME_NORMALIZED);
    if (length == 0) {
      FailWithLastError();
      return std::nullopt;
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // For too small a buffer the call returns the size it needs, so the next pass fits unless the
    // path has grown.
    path.resize(length + 1);
  }
  const std::wstring unc = L"\\\\?\\UNC\\";
  const std::wstring local = L"\\\\?\\";
  // Tested first, because the UNC prefix also begins with the shorter one.
  if (path.compare(0, unc.size(), unc) == 0) return L"\\\\" + path.substr(unc.size());
  if (path.compare(0, local.size(), local) == 0) return path.substr(local.size());
  return path;
}

}  // namespace tw::windows
