/*
 * Turns an open directory into a named mutex and holds it for the lifetime of a SaveLock. The
 * handle is resolved to its final path, the path is hashed into a name, and the mutex is opened
 * and waited for; the destructor releases and closes it. Windows ties a mutex to the thread that
 * acquired it, so that thread must also let it go.
 */
#include "platform/windows/save_lock.h"

#include <cerrno>
#include <cstdint>
#include <cwctype>

#include "platform/posix_names.h"
#include "platform/windows/final_path.h"
#include "platform/windows/system_errors.h"

namespace tw::windows {

std::wstring SaveLockName(const std::wstring& final_path) {
  // FNV-1a over the upper-cased path: short, and the same in every process.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const wchar_t c : final_path) {
    const auto unit = static_cast<std::uint16_t>(std::towupper(static_cast<std::wint_t>(c)));
    hash = (hash ^ (unit & 0xFFu)) * 1099511628211ULL;
    hash = (hash ^ (unit >> 8)) * 1099511628211ULL;
  }
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring name = L"Local\\twconfig-save-";
  // Sixteen digits from the highest four bits down, so leading zeros stay.
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xFu];
  return name;
}

std::optional<SaveLock> SaveLock::Take(HANDLE directory, bool wait) {
  const std::optional<std::wstring> path = FinalPathOf(directory);
  if (!path) return std::nullopt;
  // Created unowned, since a claim made here is ignored when the mutex already exists; the wait
  // below takes it in both cases.
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, SaveLockName(*path).c_str());
  if (mutex == nullptr) {
    FailWithLastError();
    return std::nullopt;
  }
  const DWORD waited = ::WaitForSingleObject(mutex, wait ? INFINITE : 0);
  // An abandoned mutex is ours now: its owner ended without letting go.
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return SaveLock(mutex);
  ::CloseHandle(mutex);
  errno = waited == WAIT_TIMEOUT ? EWOULDBLOCK : EIO;
  return std::nullopt;
}

// The emptied source's destructor then does nothing, so the mutex is released once.
SaveLock::SaveLock(SaveLock&& other) noexcept : mutex_(other.mutex_) { other.mutex_ = nullptr; }

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    this->~SaveLock();
    mutex_ = other.mutex_;
    other.mutex_ = nullptr;
  }
  return *this;
}

SaveLock::~SaveLock() {
  if (mutex_ == nullptr) return;
  ::ReleaseMutex(mutex_);
  ::CloseHandle(mutex_);
}

}  // namespace tw::windows
