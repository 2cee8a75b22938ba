// The save lock of a directory. Windows locks ranges of files, not
// directories, so two twconfigs saving in one directory take turns through a
// mutex named after the directory's final path instead: every twconfig of the
// session that saves there asks for the same one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tw::windows {

class SaveLock {
 public:
  // Holds the lock of the open directory, waiting for it when wait is true;
  // nothing (errno EWOULDBLOCK, or why the name is unknown) otherwise.
  static std::optional<SaveLock> Take(HANDLE directory, bool wait);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  explicit SaveLock(HANDLE mutex) : mutex_(mutex) {}
  HANDLE mutex_ = nullptr;
};

// The mutex's name for a directory: letter case does not tell two
// directories apart on Windows, and a name may hold no backslash.
std::wstring SaveLockName(const std::wstring& final_path);

}  // namespace tw::windows
