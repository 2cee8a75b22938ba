// Signals arrive through a pipe, so that a wait can sleep on the keyboard and on
// signals at once and act on them in the open, never inside a handler. The
// handlers only write the signal's number to the pipe.
#pragma once

#include <csignal>
#include <functional>
#include <vector>

namespace tw::terminal {

class SignalPipe {
 public:
  enum class Catching {
    kForTheMenus,  // SIGINT, SIGQUIT (sent by other programs: the terminal's
                   // Ctrl-C and Ctrl-\ are keys while the program runs),
                   // SIGTERM, SIGHUP, SIGTSTP, SIGCONT and SIGWINCH; SIGPIPE
                   // is ignored
    kEndingsOnly,  // SIGINT, SIGQUIT, SIGTERM and SIGHUP
  };
  // Catches the signals named. For the menus it is installed before curses
  // starts, so that curses keeps its own handlers out. One at a time.
  explicit SignalPipe(Catching catching = Catching::kForTheMenus);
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
  static constexpr std::size_t kEndings = 4;  // the first ones of kCaught

  std::size_t caught_ = 0;  // how many of kCaught, from the first
  int read_fd_ = -1;
  int write_fd_ = -1;
  struct sigaction previous_[sizeof kCaught / sizeof kCaught[0]] = {};
};

// Runs `write` (the command line saving the file) with SIGINT, SIGQUIT,
// SIGTERM and SIGHUP caught as the menus catch them, so that none of them
// leaves a file rewritten in place half written. The first that came
// meanwhile then ends the program as it would have at once (with its usual
// status; one the program was started ignoring stays ignored).
void HoldingEndings(const std::function<void()>& write);

}  // namespace tw::terminal
