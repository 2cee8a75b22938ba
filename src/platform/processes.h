// This program's process and the others running beside it, as far as the
// program needs them: to tell whether another twconfig still has a file open.
#pragma once

#include <functional>

namespace tw {

struct Processes {
  int own_id = 0;
  // True while a process of that id runs (one of another user counts too).
  std::function<bool(int id)> running;
};

// The system's own.
Processes SystemProcesses();

}  // namespace tw
