// This program's process and the others running beside it, as far as the
// program needs them: to tell whether another twconfig still has a file open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tw {

struct Processes {
  int own_id = 0;
  // True while a process of that id runs (one of another user counts too).
  std::function<bool(int id)> running;
  // When the process of that id started, in the system's own count: the same
  // at every look at one process, another for a process that took the id of
  // one that ended. Nothing when the system does not say (no such process,
  // one hidden from us); unset when the system keeps no such time.
  std::function<std::optional<std::uint64_t>(int id)> start_time;
};

// The system's own.
Processes SystemProcesses();

}  // namespace tw
