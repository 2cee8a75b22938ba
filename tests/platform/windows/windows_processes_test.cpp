// Whether the twconfig that left an open mark still runs, on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/processes.h"

namespace tw {
namespace {

// A process of this test program that does nothing and ends, its handle kept
// so that its id is not given to another process meanwhile.
PROCESS_INFORMATION StartIdleChild() {
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=NoTestHasThisName";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  EXPECT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &child));
  return child;
}

TEST(WindowsProcesses, ThisOneRunsAndAnEndedOneDoesNot) {
  const Processes processes = SystemProcesses();
  EXPECT_EQ(processes.own_id, static_cast<int>(::GetCurrentProcessId()));
  EXPECT_TRUE(processes.running(processes.own_id));
  EXPECT_FALSE(processes.running(0));
  EXPECT_FALSE(processes.running(-5));

  const PROCESS_INFORMATION child = StartIdleChild();
  ASSERT_NE(child.hProcess, nullptr);
  const int id = static_cast<int>(child.dwProcessId);
  ASSERT_EQ(::WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
  EXPECT_FALSE(processes.running(id));
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
}

// The start time tells a process from a later one that took its id: the
// same at every look at one process, another for the next.
TEST(WindowsProcesses, TheStartTimeStaysAndTellsProcessesApart) {
  const Processes processes = SystemProcesses();
  const std::optional<std::uint64_t> ours = processes.start_time(processes.own_id);
  ASSERT_TRUE(ours);
  EXPECT_EQ(processes.start_time(processes.own_id), ours);
  const PROCESS_INFORMATION child = StartIdleChild();
  ASSERT_NE(child.hProcess, nullptr);
  const std::optional<std::uint64_t> theirs = processes.start_time(static_cast<int>(child.dwProcessId));
  ::WaitForSingleObject(child.hProcess, 60000);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  ASSERT_TRUE(theirs);
  EXPECT_GE(*theirs, *ours);
  EXPECT_NE(*theirs, *ours);
  EXPECT_FALSE(processes.start_time(0));
}

}  // namespace
}  // namespace tw
