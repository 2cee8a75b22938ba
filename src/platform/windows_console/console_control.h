// The console's control events, taken as the terminal back end takes signals:
// Ctrl-Break (and a Ctrl-C sent by another program) is a key that acts as
// Esc; closing the console window, logging off and shutting down end the
// program at its next wait, never in the middle of writing the file. The
// handler runs on a thread of the system's, so it only records the event,
// wakes the waiting program and, for an ending, holds the system off until the
// program has put the console back.
#pragma once

#include <optional>

#include "platform/back_end.h"

namespace tw::windows {

class ConsoleControl {
 public:
  // Installs the handler; one at a time.
  ConsoleControl();
  // Removes it, and lets a waiting handler go.
  ~ConsoleControl();
  ConsoleControl(const ConsoleControl&) = delete;
  ConsoleControl& operator=(const ConsoleControl&) = delete;

  // Signalled while an event waits to be taken (a HANDLE).
  void* wake() const { return wake_; }
  // The Ctrl-Breaks since the last call.
  int TakeBreaks();
  // The ending that arrived, if one did: the exit status as the matching
  // signal would give on Unix.
  std::optional<Interruption> Ending() const;
  // The program has put the console back: a handler holding the system off
  // may return, after which the system ends the process.
  void Finished();

  // What the handler does with a control event (CTRL_BREAK_EVENT ...), on
  // the system's thread: true when the event is taken. Wine cannot send
  // console events, so the tests call it themselves.
  static bool Take(unsigned long event);

 private:
  void* wake_ = nullptr;
  void* finished_ = nullptr;
};

}  // namespace tw::windows
