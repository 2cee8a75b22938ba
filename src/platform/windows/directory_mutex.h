// The save lock of a directory on Windows. Windows locks ranges of files, not
// directories, so two twconfigs saving in one directory take turns through a
// mutex named after the directory's final path instead: every twconfig of the
// session that saves there asks for the same one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/windows/owned_handle.h"

namespace tw::windows {

class DirectoryMutex {
 public:
  // Holds the mutex of the open directory, waiting for it when wait is true;
  // nothing (errno EWOULDBLOCK, or why the name is unknown) otherwise.
  static std::optional<DirectoryMutex> Take(HANDLE directory, bool wait);

  DirectoryMutex(DirectoryMutex&& other) noexcept = default;
  DirectoryMutex& operator=(DirectoryMutex&& other) noexcept;
  DirectoryMutex(const DirectoryMutex&) = delete;
  DirectoryMutex& operator=(const DirectoryMutex&) = delete;
  ~DirectoryMutex() { Release(); }

 private:
  explicit DirectoryMutex(OwnedHandle mutex) : mutex_(std::move(mutex)) {}
  // Lets go of the mutex (when held) and closes it.
  void Release();
  OwnedHandle mutex_;
};

// The mutex's name for a directory: letter case does not tell two
// directories apart on Windows, and a name may hold no backslash.
std::wstring DirectoryMutexName(const std::wstring& final_path);

}  // namespace tw::windows
