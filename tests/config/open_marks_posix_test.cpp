// The open marks on what only POSIX systems have: a symbolic link or a FIFO
// under our mark's name, and the start times of processes read from /proc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "config/open_marks.h"
#include "config/open_marks_fixture.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// A link planted under our mark's name is not followed: its target keeps its content.
TEST_F(OpenMarksTest, ALinkUnderTheMarksNameIsNotFollowed) {
  const std::string target = dir.path() + "/precious";
  std::ofstream(target) << "keep me";
  fs::create_symlink(target, dir.path() + "/.TWINTALK.CFG.twconfig-open-100-5000");
  LeaveOpenMark(SystemFileSystem(), dir.config_path(), WithStarts({}));
  std::ifstream in(target);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep me");
}

// Under our mark's name a start never waits nor writes into what it did not
// make: a FIFO (held open for reading here, so that an open that would wait
// goes through instead and shows) and a hard link to another file are left as
// they are, and no mark is made in a FIFO's place; a leftover file of that
// name makes way for a new mark.
TEST_F(OpenMarksTest, WhatStandsUnderOurMarksNameIsNeitherWaitedOnNorWrittenInto) {
  const std::string mark = dir.path() + "/.TWINTALK.CFG.twconfig-open-100-5000";

  ASSERT_EQ(::mkfifo(mark.c_str(), 0600), 0);
  const int reader = ::open(mark.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(LeaveOpenMark(SystemFileSystem(), dir.config_path(), WithStarts({})), std::nullopt);
  char byte;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // no writer came
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(mark));
  fs::remove(mark);

  const std::string precious = dir.path() + "/precious";
  std::ofstream(precious) << "keep me";
  fs::create_hard_link(precious, mark);
  EXPECT_EQ(LeaveOpenMark(SystemFileSystem(), dir.config_path(), WithStarts({})), mark);
  std::ifstream in(precious);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_EQ(fs::hard_link_count(precious), 1u);
  EXPECT_TRUE(fs::is_regular_file(mark));
  EXPECT_EQ(fs::file_size(mark), 0u);
}

// The time since the boot in clock ticks, as /proc counts a start.
std::uint64_t TicksSinceBoot() {
  timespec since_boot{};
  ::clock_gettime(CLOCK_BOOTTIME, &since_boot);
  const auto per_second = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
  return static_cast<std::uint64_t>(since_boot.tv_sec) * per_second +
         static_cast<std::uint64_t>(since_boot.tv_nsec) * per_second / 1'000'000'000u;
}

// Field 22 of /proc/self/stat read apart from the program's own reading:
// the words after the command's name, the state being field 3.
std::uint64_t OwnStartFromProc() {
  std::ifstream in("/proc/self/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int number = 3; number <= 22 && fields >> field; ++number) {}
  return std::stoull(field);
}

// The system's start time: what /proc says, the same at every look, later
// for a process started later, within the time since the boot, and none once
// the process is gone; a command name holding ") " does not mislead the reading.
TEST(SystemProcessesTest, TellTheStartOfAProcess) {
  const Processes processes = SystemProcesses();
  ASSERT_TRUE(processes.start_time);
  const std::optional<std::uint64_t> own = processes.start_time(processes.own_id);
  ASSERT_TRUE(own);
  EXPECT_EQ(*own, OwnStartFromProc());
  EXPECT_EQ(processes.start_time(processes.own_id), own);
  // A child started from the next clock tick on starts later than we did.
  while (TicksSinceBoot() <= *own) ::usleep(1000);

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char name[] = "a) b c (d) 1 2";
    const int fd = ::open("/proc/self/comm", O_WRONLY);
    if (fd >= 0 && ::write(fd, name, sizeof name - 1) > 0) ::close(fd);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::optional<std::uint64_t> started = processes.start_time(child);
  timespec since_boot{};
  ::clock_gettime(CLOCK_BOOTTIME, &since_boot);
  const auto ticks_now =
      static_cast<std::uint64_t>(since_boot.tv_sec + 1) * static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(started);
  EXPECT_GT(*started, *own);
  EXPECT_LE(*started, ticks_now);
  EXPECT_FALSE(processes.start_time(child));
  EXPECT_FALSE(processes.running(child));
}

}  // namespace
}  // namespace tw::test
