#include "platform/terminal/terminal_machine.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/monochrome.h"
#include "platform/mouse_setting.h"
#include "platform/terminal/final_screen.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/write_all.h"

namespace tw::terminal {

namespace {

// To the terminal or standard error; once they are gone nobody is left to tell.
void WriteOut(int fd, std::string_view text) {
  WriteAll(text, [fd](const char* data, std::size_t size) { return write(fd, data, size); });
}

KeyDecoder::Options DecoderOptions(const CursesTerminal& terminal, const EnvironmentLookup& environment) {
  KeyDecoder::Options options;
  options.utf8 = terminal.utf8();
  options.escape_delay = EscapeDelaySeconds(environment("ESCDELAY"));
  options.mouse = terminal.mouse();
  return options;
}

// The program writes its file only between waits, and signals end it only in
// a wait, so the file is never left half written.
Interruption EndedBy(int signal) {
  return Interruption{Interruption::Cause::kSignal, 128 + signal, SignalPipe::NameOf(signal), {}};
}

Interruption HungUp() { return Interruption{Interruption::Cause::kHangUp, 128 + SIGHUP, {}, {}}; }

constexpr short kInputEvents = POLLIN | POLLHUP | POLLERR | POLLNVAL;

}  // namespace

TerminalMachine::TerminalMachine(const EnvironmentLookup& environment)
    : BackEndMachine("terminal", environment),
      terminal_({MonochromeAsked(environment), MouseWanted(environment)}),
      decoder_(DecoderOptions(terminal_, environment)),
      presenter_(screen_, palette_, terminal_),
      speaker_(STDIN_FILENO) {
  AddTerminfoKeys(decoder_, [this](const char* capability) { return terminal_.String(capability); });
}

TerminalMachine::~TerminalMachine() {
  if (!finished()) terminal_.End();
}

std::optional<std::string> TerminalMachine::CheckTerminal() {
  return WhyNotFullScreen(isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0, "terminal",
                          "from a terminal");
}

void TerminalMachine::WriteFinalScreen() {
  const FinalScreenLook look{terminal_.colours(), presenter_.glyphs(), terminal_.acs()};
  WriteOut(STDOUT_FILENO, FinalScreenText(screen_, palette_, look, terminal_.FinalScreenStrings()));
}

void TerminalMachine::WriteError(const std::string& text) { WriteOut(STDERR_FILENO, text); }

void TerminalMachine::Bell() { terminal_.Beep(); }

void TerminalMachine::Sleep(std::optional<double> until) {
  if (hung_up_) throw HungUp();
  EndIfLeftAtNotice();
  presenter_.Present();
  std::optional<double> wake = until;
  if (const std::optional<double> deadline = decoder_.Deadline()) {
    wake = wake ? std::min(*wake, *deadline) : *deadline;
  }
  int timeout = -1;
  if (wake) timeout = MillisecondsUntil(*wake);
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  if (poll(fds, 2, timeout) > 0) {
    if (fds[1].revents & POLLIN) HandleSignals();
    if (fds[0].revents & kInputEvents) ReadInput();
  }
  ExpireEscape();
  if (hung_up_) throw HungUp();
  EndIfLeftAtNotice();
}

void TerminalMachine::ReadWaitingInput() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A bounded number of reads: a paste that keeps coming is taken on the next call.
  for (int reads = 0; reads < 16 && !hung_up_; ++reads) {
    if (poll(&input, 1, 0) <= 0 || (input.revents & kInputEvents) == 0) break;
    ReadInput();
  }
  ExpireEscape();
}

void TerminalMachine::ReadInput() {
  char buffer[4096];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now());
    TakeNoticeKeys();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal hung up (the SSH link dropped): end as on SIGHUP, at the next wait.
    hung_up_ = true;
  }
}

void TerminalMachine::ExpireEscape() {
  const std::optional<double> deadline = decoder_.Deadline();
  if (deadline) {
    const double now = Now();
    if (now >= *deadline) decoder_.Expire(now);
    TakeNoticeKeys();  // a lone Esc becomes the key only now
  }
}

void TerminalMachine::HandleSignals() {
  std::optional<int> ending;
  bool stopped = false, continued = false, resized = false;
  for (std::vector<int> arrived = signals_.Drain(); !arrived.empty(); arrived = signals_.Drain()) {
    for (const int signal : arrived) {
      switch (signal) {
        case SIGTSTP:
          // Ctrl-Z: the shell gets its terminal back while we are stopped.
          terminal_.Suspend();
          signals_.StopForJobControl();
          stopped = true;
          break;
        case SIGCONT: continued = true; break;
        case SIGWINCH: resized = true; break;
        default:
          if (!ending) ending = signal;
          break;
      }
    }
  }
  if (ending) throw EndedBy(*ending);
  // Stopped from outside (SIGSTOP), the shell may have changed the modes and
  // written on the screen; after Ctrl-Z curses restores the modes itself.
  if (continued && !stopped) terminal_.RestoreModes();
  if (stopped || continued) {
    terminal_.Resume();
    presenter_.RepaintAll();
  }
  if (stopped || continued || resized) presenter_.Resized();  // the size may have changed meanwhile
}

}  // namespace tw::terminal
