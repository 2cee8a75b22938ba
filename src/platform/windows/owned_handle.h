// A Windows handle this program owns: closed when it goes, once.
#pragma once

#include <windows.h>

#include <utility>

namespace tw::windows {

class OwnedHandle {
 public:
  OwnedHandle() = default;
  // Takes over a handle; INVALID_HANDLE_VALUE and nullptr (what the calls
  // that open one say on failure) hold none.
  explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      CloseKeepingLastError();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { CloseKeepingLastError(); }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Closes it now: false, with GetLastError() telling why, when Windows
  // reports a failure (the handle is gone either way).
  bool Close() {
    const HANDLE closing = std::exchange(handle_, nullptr);
    return closing == nullptr || ::CloseHandle(closing);
  }

 private:
  // Closing on the way out of a failed call leaves its error to be read.
  void CloseKeepingLastError() {
    if (handle_ == nullptr) return;
    const DWORD error = ::GetLastError();
    ::CloseHandle(std::exchange(handle_, nullptr));
    ::SetLastError(error);
  }

  HANDLE handle_ = nullptr;
};

}  // namespace tw::windows
