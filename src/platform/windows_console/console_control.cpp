#include "platform/windows_console/console_control.h"

#include <windows.h>

#include <atomic>

namespace tw::windows {

namespace {

// The handler is a plain function the system calls on a thread of its own;
// these are all it touches.
std::atomic<int> breaks{0};
std::atomic<DWORD> ending{0};  // the first ending event; 0 for none
std::atomic<HANDLE> wake_event{nullptr};
std::atomic<HANDLE> finished_event{nullptr};

// The system ends the process when the handler of a close returns, or
// after about five seconds; the program needs far less to reach its next
// wait and put the console back.
constexpr DWORD kHoldOffMilliseconds = 4500;

BOOL WINAPI OnControl(DWORD event) { return ConsoleControl::Take(event) ? TRUE : FALSE; }

}  // namespace

bool ConsoleControl::Take(unsigned long event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ++breaks;
      SetEvent(wake_event.load());
      return true;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      DWORD none = 0;
      ending.compare_exchange_strong(none, static_cast<DWORD>(event));
      SetEvent(wake_event.load());
      WaitForSingleObject(finished_event.load(), kHoldOffMilliseconds);
      return true;
    }
    default: return false;
  }
}

ConsoleControl::ConsoleControl() {
  wake_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  finished_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  breaks = 0;
  ending = 0;
  wake_event = static_cast<HANDLE>(wake_);
  finished_event = static_cast<HANDLE>(finished_);
  SetConsoleCtrlHandler(OnControl, TRUE);
}

ConsoleControl::~ConsoleControl() {
  Finished();
  // A handler still holding the system off keeps its event; the process is
  // about to end anyway, so the events are left to it.
  if (ending.load() == 0) {
    SetConsoleCtrlHandler(OnControl, FALSE);
    CloseHandle(static_cast<HANDLE>(wake_));
    CloseHandle(static_cast<HANDLE>(finished_));
    wake_event = nullptr;
    finished_event = nullptr;
  }
}

int ConsoleControl::TakeBreaks() {
  ResetEvent(static_cast<HANDLE>(wake_));
  return breaks.exchange(0);
}

std::optional<Interruption> ConsoleControl::Ending() const {
  using Cause = Interruption::Cause;
  switch (ending.load()) {
    case CTRL_CLOSE_EVENT: return Interruption{Cause::kConsoleClosed, 128 + 1, {}, {}};  // as SIGHUP
    case CTRL_LOGOFF_EVENT: return Interruption{Cause::kLoggedOff, 128 + 15, {}, {}};    // as SIGTERM
    case CTRL_SHUTDOWN_EVENT: return Interruption{Cause::kShutDown, 128 + 15, {}, {}};
    default: return std::nullopt;
  }
}

void ConsoleControl::Finished() { SetEvent(static_cast<HANDLE>(finished_)); }

}  // namespace tw::windows
