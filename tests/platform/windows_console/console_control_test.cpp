/*
 * Checks how console control events reach a program that waits on an event handle. The tests call
 * the static Take directly, as the system would through a handler, and read the outcome from the
 * ConsoleControl made beforehand: wake() becomes signalled, TakeBreaks hands over the count of
 * Ctrl-Breaks, and Ending holds the status and cause to stop with. For a closing window Take also
 * blocks until Finished is called, so that test runs it on a second thread.
 */
#include "platform/windows_console/console_control.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

namespace tw::windows {
namespace {

// A timeout of zero makes this a poll: it reports the state now and never blocks the test.
bool Signalled(void* event) { return WaitForSingleObject(static_cast<HANDLE>(event), 0) == WAIT_OBJECT_0; }

TEST(ConsoleControlTest, CtrlBreakWakesTheWaitAndIsCountedOnceTaken) {
  ConsoleControl control;
  EXPECT_FALSE(Signalled(control.wake()));
  EXPECT_TRUE(ConsoleControl::Take(CTRL_BREAK_EVENT));
  EXPECT_TRUE(ConsoleControl::Take(CTRL_BREAK_EVENT));
  EXPECT_TRUE(Signalled(control.wake()));
  EXPECT_EQ(control.TakeBreaks(), 2);
  EXPECT_FALSE(Signalled(control.wake())) << "taken: the next wait sleeps";
  EXPECT_EQ(control.TakeBreaks(), 0);
  EXPECT_FALSE(control.Ending()) << "Ctrl-Break is a key, no end";
}

TEST(ConsoleControlTest, ClosingTheWindowHoldsTheSystemOffUntilTheConsoleIsPutBack) {
  ConsoleControl control;
  const HANDLE returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Take needs its own thread here: it returns only after Finished, which this test calls further
  // down, so a direct call would hold up the test itself.
  std::thread system([&] {
    ConsoleControl::Take(CTRL_CLOSE_EVENT);
    SetEvent(returned);
  });
  ASSERT_EQ(WaitForSingleObject(static_cast<HANDLE>(control.wake()), 10'000), WAIT_OBJECT_0);
  const auto ending = control.Ending();
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->status, 129);
  EXPECT_EQ(ending->cause, Interruption::Cause::kConsoleClosed);
  // The handler holds on for seconds unless the console is put back; a
  // handler that let the system go at once would have returned by now.
  EXPECT_EQ(WaitForSingleObject(returned, 500), static_cast<DWORD>(WAIT_TIMEOUT));
  control.Finished();
  EXPECT_EQ(WaitForSingleObject(returned, 10'000), WAIT_OBJECT_0);
  system.join();
  CloseHandle(returned);
}

TEST(ConsoleControlTest, LogoffAndShutdownEndAsTerminatedAndTheFirstEndingStands) {
  using Cause = Interruption::Cause;
  struct Case {
    const char* name;
    unsigned long event;
    int status;
    Cause cause;
  };
  const Case cases[] = {{"log-off", CTRL_LOGOFF_EVENT, 143, Cause::kLoggedOff},
                        {"shutdown", CTRL_SHUTDOWN_EVENT, 143, Cause::kShutDown},
                        {"close", CTRL_CLOSE_EVENT, 129, Cause::kConsoleClosed}};
  for (const Case& each : cases) {
    ConsoleControl control;
    control.Finished();  // put back already: the handler returns at once
    EXPECT_TRUE(ConsoleControl::Take(each.event));
    // The second event is chosen to carry another status and cause than the first (143 against
    // 129), so an ending that was overwritten would show in both checks below.
    EXPECT_TRUE(ConsoleControl::Take(each.event == CTRL_CLOSE_EVENT ? CTRL_LOGOFF_EVENT : CTRL_CLOSE_EVENT));
    const auto ending = control.Ending();
    ASSERT_TRUE(ending) << each.name;
    EXPECT_EQ(ending->status, each.status) << each.name;
    EXPECT_EQ(ending->cause, each.cause) << each.name;
  }
}

TEST(ConsoleControlTest, OtherEventsAreLeftToTheSystem) {
  ConsoleControl control;
  EXPECT_FALSE(ConsoleControl::Take(7));  // no control event of the console
  EXPECT_FALSE(Signalled(control.wake()));
}

}  // namespace
}  // namespace tw::windows
