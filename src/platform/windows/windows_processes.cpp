// This process and the others on Windows, for the open marks.
#include <windows.h>

#include "platform/processes.h"

namespace tw {

Processes SystemProcesses() {
  return {static_cast<int>(::GetCurrentProcessId()), [](int id) {
            if (id <= 0) return false;
            const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
            // A process of another user may refuse even this: it runs.
            if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
            DWORD code = 0;
            const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
            ::CloseHandle(process);
            return running;
          }};
}

}  // namespace tw
