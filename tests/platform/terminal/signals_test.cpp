/*
 * Checks that signals caught by handlers can be read back in order from a pipe, and that the
 * handlers in place before return when the pipe object goes. It also checks work run with the
 * ending signals held back until it is done. Signals raised in the test process must be caught
 * there, since a default action could end the whole test run; the cases that are meant to die run
 * in a forked child.
 */
#include "platform/terminal/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace tw::terminal {
namespace {

// A timeout of 0 makes poll return at once, so an empty pipe gives false instead of blocking.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

extern "C" void IgnoreForTest(int) {}

// A null new action makes sigaction report the current one without changing it.
sighandler_t CurrentHandler(int signal) {
  struct sigaction action = {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(SignalPipeTest, SignalsArriveThroughThePipeInOrder) {
  SignalPipe signals;
  EXPECT_FALSE(Readable(signals.fd()));
  // raise returns only after the handler has run, so the order of these calls is the order in the
  // pipe.
  raise(SIGWINCH);
  raise(SIGTERM);  // caught: the test goes on
  raise(SIGCONT);
  EXPECT_TRUE(Readable(signals.fd()));
  EXPECT_EQ(signals.Drain(), (std::vector<int>{SIGWINCH, SIGTERM, SIGCONT}));
  EXPECT_FALSE(Readable(signals.fd()));
  EXPECT_TRUE(signals.Drain().empty());
}

TEST(SignalPipeTest, PreviousHandlersComeBackAfterwards) {
  struct sigaction test_handler = {};
  test_handler.sa_handler = IgnoreForTest;
  struct sigaction saved_term = {}, saved_pipe = {};
  // A handler of the test's own goes in first, so that restoring it can be told apart from
  // resetting to SIG_DFL.
  sigaction(SIGTERM, &test_handler, &saved_term);
  sigaction(SIGPIPE, nullptr, &saved_pipe);
  {
    SignalPipe signals;
    EXPECT_NE(CurrentHandler(SIGTERM), IgnoreForTest);
    EXPECT_EQ(CurrentHandler(SIGPIPE), SIG_IGN);
  }
  EXPECT_EQ(CurrentHandler(SIGTERM), IgnoreForTest);
  EXPECT_EQ(CurrentHandler(SIGPIPE), saved_pipe.sa_handler);
  sigaction(SIGTERM, &saved_term, nullptr);
}

TEST(SignalPipeTest, OnlyOneAtATime) {
  SignalPipe signals;
  EXPECT_THROW(SignalPipe second, std::logic_error);
  raise(SIGHUP);
  EXPECT_EQ(signals.Drain(), (std::vector<int>{SIGHUP})) << "the first one still works";
}

// For the command line's save: the four that end a program, nothing else.
TEST(SignalPipeTest, TheEndingsAloneAreCaughtForTheCommandLine) {
  const int others[] = {SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE};
  sighandler_t before[std::size(others)];
  // Recorded instead of assumed to be SIG_DFL, as ignored signals are inherited from whatever
  // started the test.
  for (std::size_t i = 0; i < std::size(others); ++i) before[i] = CurrentHandler(others[i]);
  {
    SignalPipe signals(SignalPipe::Catching::kEndingsOnly);
    for (std::size_t i = 0; i < std::size(others); ++i) EXPECT_EQ(CurrentHandler(others[i]), before[i]);
    raise(SIGINT);
    raise(SIGQUIT);
    raise(SIGTERM);
    raise(SIGHUP);
    EXPECT_EQ(signals.Drain(), (std::vector<int>{SIGINT, SIGQUIT, SIGTERM, SIGHUP}));
  }
  EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
}

// How a child that ran HoldingEndings ended, and what the work wrote on the way.
struct HeldRun {
  int status = 0;
  std::string written;
};
// Raises the signal inside the held work of a child process and reports how the child ended. The
// text tells how far it got: "done" alone means it ended as the work finished, "done after" that
// it lived on.
HeldRun RunHolding(int signal, sighandler_t disposition) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(signal, disposition);
    HoldingEndings([&] {
      raise(signal);
      // Still running: the signal waits for the work's end.
      [[maybe_unused]] const ssize_t n = ::write(out[1], "done", 4);
    });
    [[maybe_unused]] const ssize_t n = ::write(out[1], " after", 6);
    ::_exit(0);
  }
  ::close(out[1]);
  HeldRun run;
  char buffer[64];
  // Reads until end of file, which comes only when every write end is closed; the parent therefore
  // has to close its own copy first.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.written.append(buffer, n);
  ::close(out[0]);
  while (::waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {}
  return run;
}

TEST(HoldingEndingsTest, ASignalDuringTheWorkEndsTheProgramOnceItIsDone) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const HeldRun run = RunHolding(signal, SIG_DFL);
    EXPECT_EQ(run.written, "done") << strsignal(signal);
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal) << strsignal(signal);
  }
}

// Started under nohup, a program keeps ignoring SIGHUP after the work too.
TEST(HoldingEndingsTest, ASignalTheProgramIgnoresStaysIgnored) {
  const HeldRun run = RunHolding(SIGHUP, SIG_IGN);
  EXPECT_EQ(run.written, "done after");
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
}

}  // namespace
}  // namespace tw::terminal
