/*
 * Catches signals with a handler that only writes each number as one byte into a non-blocking
 * pipe, which ordinary code later drains in order of arrival. The handler finds the pipe through a
 * file-wide descriptor, so one instance can exist at a time. Each replaced disposition is stored
 * by its index in kCaught and put back on destruction.
 */
#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tw::terminal {

namespace {

volatile sig_atomic_t g_write_fd = -1;

extern "C" void ForwardSignal(int signal) {
  // write may change errno, which the interrupted code might be about to read.
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A full pipe drops the byte; enough of the same kind are already waiting.
  [[maybe_unused]] const ssize_t written = write(g_write_fd, &byte, 1);
  errno = saved_errno;
}

// Without O_NONBLOCK a full pipe would hang the handler and an empty one would hang Drain.
void SetFlags(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

SignalPipe::SignalPipe(Catching catching)
    : caught_(catching == Catching::kEndingsOnly ? kEndings : std::size(kCaught)) {
  if (g_write_fd != -1) throw std::logic_error("SignalPipe: only one at a time");
  int fds[2];
  if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  SetFlags(read_fd_);
  SetFlags(write_fd_);
  // Set before any handler is installed, so the first signal already finds the pipe.
  g_write_fd = write_fd_;

  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < caught_; ++i) {
    action.sa_handler = kCaught[i] == SIGPIPE ? SIG_IGN : ForwardSignal;
    sigaction(kCaught[i], &action, &previous_[i]);
  }
}

SignalPipe::~SignalPipe() {
  // Handlers go first; otherwise a late signal could write to a closed descriptor.
  for (std::size_t i = 0; i < caught_; ++i) sigaction(kCaught[i], &previous_[i], nullptr);
  g_write_fd = -1;
  close(read_fd_);
  close(write_fd_);
}

std::vector<int> SignalPipe::Drain() {
  std::vector<int> signals;
  unsigned char buffer[64];
  for (;;) {
    const ssize_t n = read(read_fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    signals.insert(signals.end(), buffer, buffer + n);
  }
  return signals;
}

void SignalPipe::StopForJobControl() {
  struct sigaction ours = {};
  struct sigaction stop = {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &ours);
  // Stops here under the default action; the next line runs after SIGCONT.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

// Throws std::logic_error, without calling write, while another SignalPipe exists.
void HoldingEndings(const std::function<void()>& write) {
  int ending = 0;
  {
    SignalPipe held(SignalPipe::Catching::kEndingsOnly);
    write();
    if (const std::vector<int> arrived = held.Drain(); !arrived.empty()) ending = arrived.front();
  }
  // Its disposition is back as it was.
  if (ending) raise(ending);
}

const char* SignalPipe::NameOf(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGTSTP: return "SIGTSTP";
    case SIGCONT: return "SIGCONT";
    case SIGWINCH: return "SIGWINCH";
    default: return "a signal";
  }
}

}  // namespace tw::terminal
