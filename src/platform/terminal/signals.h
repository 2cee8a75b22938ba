// Signals arrive through a pipe, so that a wait can sleep on the keyboard and on
// signals at once and act on them in the open, never inside a handler. The
// handlers only write the signal's number to the pipe.
#pragma once

#include <csignal>
#include <vector>

namespace tw::terminal {

class SignalPipe {
 public:
  // Catches SIGINT, SIGQUIT (sent by other programs: the terminal's Ctrl-C
  // and Ctrl-\ are keys while the program runs), SIGTERM, SIGHUP,
  // SIGTSTP, SIGCONT and SIGWINCH and ignores SIGPIPE. Installed before curses
  // starts, so that curses keeps its own handlers out. One at a time.
  SignalPipe();
  // Puts every disposition back as it was.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable while signals are waiting to be taken.
  int fd() const { return read_fd_; }
  // The signals that arrived since the last call, oldest first.
  std::vector<int> Drain();
  // Stops the process as an uncaught SIGTSTP would; returns once it is continued.
  void StopForJobControl();

  static const char* NameOf(int signal);

 private:
  static constexpr int kCaught[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE};

  int read_fd_ = -1;
  int write_fd_ = -1;
  struct sigaction previous_[sizeof kCaught / sizeof kCaught[0]] = {};
};

}  // namespace tw::terminal
