// This process and the others on Windows, for the open marks.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/processes.h"
#include "platform/windows/owned_handle.h"

namespace tw {

namespace {

// A handle to ask about a process; a process of another user may refuse even
// this, and then counts as running with no start time known.
windows::OwnedHandle OpenToAsk(int id) {
  if (id <= 0) return windows::OwnedHandle();
  return windows::OwnedHandle(
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id)));
}

bool Running(int id) {
  const windows::OwnedHandle process = OpenToAsk(id);
  if (!process) return id > 0 && ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  return ::GetExitCodeProcess(process.get(), &code) && code == STILL_ACTIVE;
}

// The creation time, in 100 ns steps since 1601: another for a process that
// took the id of one that ended.
std::optional<std::uint64_t> StartTime(int id) {
  const windows::OwnedHandle process = OpenToAsk(id);
  if (!process) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!::GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return std::nullopt;
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace

Processes SystemProcesses() { return {static_cast<int>(::GetCurrentProcessId()), Running, StartTime}; }

}  // namespace tw
