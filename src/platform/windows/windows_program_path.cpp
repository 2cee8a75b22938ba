// Where twconfig.exe runs from, through the wide API.
#include <windows.h>

#include <string>

#include "platform/program_path.h"
#include "platform/windows/final_path.h"
#include "platform/windows/owned_handle.h"
#include "platform/windows/wide_text.h"

namespace tw {

std::optional<std::string> ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Links resolved, as on Unix: the file beside the program itself is used.
  const windows::OwnedHandle handle(::CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle) {
    if (const std::optional<std::wstring> final_path = windows::FinalPathOf(handle.get())) path = *final_path;
  }
  return windows::Narrow(path);
}

std::string CurrentDirectory() {
  // With no buffer the call returns the room needed, closing null included; the second call
  // returns the length without it. "C:\Temp" gives 8, then 7.
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return "C:\\";
  std::wstring directory(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, directory.data());
  // A length of size or more means the directory grew longer between the calls and the buffer was
  // not filled.
  if (length == 0 || length >= size) return "C:\\";
  directory.resize(length);
  return windows::Narrow(directory);
}

}  // namespace tw
