/*
 * Probes a process with signal 0, which delivers nothing; EPERM still proves that it exists.
 */
#include "platform/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tw {

Processes SystemProcesses() {
  return {static_cast<int>(::getpid()), [](int id) {
            return id > 0 && (::kill(id, 0) == 0 || errno == EPERM);
          }};
}

}  // namespace tw
