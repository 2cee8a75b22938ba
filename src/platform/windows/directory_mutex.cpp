/*
 * Turns a directory's final path into a mutex name and holds that mutex for as long as the
 * DirectoryMutex object lives. Take opens or creates the mutex, then waits for ownership; moving
 * the object hands ownership on, and Release ends it.
 */
#include "platform/windows/directory_mutex.h"

#include <cerrno>
#include <cstdint>
#include <cwctype>

#include "platform/windows/final_path.h"
#include "platform/windows/system_errors.h"

namespace tw::windows {

std::wstring DirectoryMutexName(const std::wstring& final_path) {
  // FNV-1a over the upper-cased path: short, and the same in every process.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const wchar_t c : final_path) {
    const auto unit = static_cast<std::uint16_t>(std::towupper(static_cast<std::wint_t>(c)));
    // Low byte first, then high byte, so the whole UTF-16 unit counts: "c" and "C" both feed 0x43,
    // then 0x00.
    hash = (hash ^ (unit & 0xFFu)) * 1099511628211ULL;
    hash = (hash ^ (unit >> 8)) * 1099511628211ULL;
  }
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring name = L"Local\\twconfig-save-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xFu];
  return name;
}

std::optional<DirectoryMutex> DirectoryMutex::Take(HANDLE directory, bool wait) {
  const std::optional<std::wstring> path = FinalPathOf(directory);
  if (!path) return std::nullopt;
  // Created unowned, because the name may already exist; only the wait below gives ownership.
  OwnedHandle mutex(::CreateMutexW(nullptr, FALSE, DirectoryMutexName(*path).c_str()));
  if (!mutex) {
    FailWithLastError();
    return std::nullopt;
  }
  const DWORD waited = ::WaitForSingleObject(mutex.get(), wait ? INFINITE : 0);
  // An abandoned mutex is ours now: its owner ended without letting go.
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return DirectoryMutex(std::move(mutex));
  errno = waited == WAIT_TIMEOUT ? EWOULDBLOCK : EIO;
  return std::nullopt;
}

DirectoryMutex& DirectoryMutex::operator=(DirectoryMutex&& other) noexcept {
  if (this != &other) {
    Release();
    mutex_ = std::move(other.mutex_);
  }
  return *this;
}

// A moved-from object holds no handle and returns at once. Releasing comes before closing, since
// closing a handle does not give up ownership.
void DirectoryMutex::Release() {
  if (!mutex_) return;
  ::ReleaseMutex(mutex_.get());
  mutex_.Close();
}

}  // namespace tw::windows
