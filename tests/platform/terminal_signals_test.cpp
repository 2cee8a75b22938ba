/*
 * Checks that a SignalPipe turns signals into numbers that can be read from a descriptor, and that
 * it holds the process's handlers only while it exists. The tests raise real signals, so a
 * SignalPipe must be in place first: SIGTERM and SIGHUP would otherwise end the test program.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <stdexcept>

#include "platform/terminal/signals.h"

namespace tw::terminal {
namespace {

// A timeout of 0 makes poll look without waiting, so an empty pipe gives false at once.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

extern "C" void IgnoreForTest(int) {}

sighandler_t CurrentHandler(int signal) {
  // With a null new action, sigaction only reports the current one.
  struct sigaction action = {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(SignalPipeTest, SignalsArriveThroughThePipeInOrder) {
  SignalPipe signals;
  EXPECT_FALSE(Readable(signals.fd()));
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
  // A handler other than the default is installed first, so that the test can tell restoring it
  // from merely resetting to SIG_DFL.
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
  // The failed second construction must leave the first one's handlers and pipe alone, which the
  // SIGHUP below confirms.
  EXPECT_THROW(SignalPipe second, std::logic_error);
  raise(SIGHUP);
  EXPECT_EQ(signals.Drain(), (std::vector<int>{SIGHUP})) << "the first one still works";
}

}  // namespace
}  // namespace tw::terminal
