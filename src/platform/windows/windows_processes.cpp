// This process and the others on Windows, for the open marks.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/processes.h"

namespace tw {

namespace {

// A handle to ask about a process; a process of another user may refuse even
// this, and then counts as running with no start time known.
HANDLE OpenToAsk(int id) {
  if (id <= 0) return nullptr;
  return ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
}

bool Running(int id) {
  const HANDLE process = OpenToAsk(id);
  if (process == nullptr) return id > 0 && ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

// The creation time, in 100 ns steps since 1601: another for a process that
// took the id of one that ended.
std::optional<std::uint64_t> StartTime(int id) {
  const HANDLE process = OpenToAsk(id);
  if (process == nullptr) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  const bool known = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
  ::CloseHandle(process);
  if (!known) return std::nullopt;
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace

Processes SystemProcesses() { return {static_cast<int>(::GetCurrentProcessId()), Running, StartTime}; }

}  // namespace tw
