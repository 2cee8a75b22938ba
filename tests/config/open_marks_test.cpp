// Who else has the file open: the marks beside it, and what becomes of a
// mark whose twconfig is gone.
#include "config/open_marks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class OpenMarksTest : public ::testing::Test {
 protected:
  Processes WithRunning(std::set<int> running) {
    return {100, [running](int id) { return running.count(id) > 0; }, nullptr};
  }
  // Processes that started at the given times (our own, 100, at 5000).
  Processes WithStarts(std::map<int, std::uint64_t> starts) {
    starts[100] = 5000;
    return {100, [starts](int id) { return starts.count(id) > 0; },
            [starts](int id) -> std::optional<std::uint64_t> {
              const auto found = starts.find(id);
              if (found == starts.end()) return std::nullopt;
              return found->second;
            }};
  }
  bool Marked(const std::string& name) const { return fs::exists(dir.path() + "/" + name); }
  void Mark(const std::string& name) { std::ofstream(dir.path() + "/" + name) << ""; }

  ConfigDir dir;
};

TEST_F(OpenMarksTest, OthersRunningAreListedAndMarksOfTheGoneRemoved) {
  Mark(".TWINTALK.CFG.twconfig-open-200");  // running
  Mark(".TWINTALK.CFG.twconfig-open-300");  // gone
  Mark(".TWINTALK.CFG.twconfig-open-100");  // our own
  Mark(".TWINTALK.CFG.twconfig-open-x1");   // not a mark
  Mark(".OTHER.CFG.twconfig-open-400");     // another file's
  fs::create_directory(dir.path() + "/.TWINTALK.CFG.twconfig-open-500");
  const std::vector<OpenMark> others =
      OthersWithFileOpen(SystemFileSystem(), dir.config_path(), WithRunning({200, 400, 500}));
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0].process_id, 200);
  EXPECT_FALSE(fs::exists(dir.path() + "/.TWINTALK.CFG.twconfig-open-300"));
  EXPECT_TRUE(fs::exists(dir.path() + "/.TWINTALK.CFG.twconfig-open-100"));
  EXPECT_TRUE(fs::exists(dir.path() + "/.TWINTALK.CFG.twconfig-open-x1"));
}

TEST_F(OpenMarksTest, OursIsLeftAndRemoved) {
  const Processes processes = WithRunning({});
  const std::optional<std::string> mark = LeaveOpenMark(SystemFileSystem(), dir.config_path(), processes);
  ASSERT_TRUE(mark);
  EXPECT_EQ(*mark, dir.path() + "/.TWINTALK.CFG.twconfig-open-100");
  EXPECT_TRUE(fs::is_regular_file(*mark));
  // Another twconfig sees it while we run.
  const Processes other{101, [](int id) { return id == 100; }, nullptr};
  EXPECT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other).size(), 1u);
  RemoveOpenMark(SystemFileSystem(), *mark);
  EXPECT_FALSE(fs::exists(*mark));
}

// A crashed twconfig's id taken by another program (common in containers):
// the start time beside the id tells the stranger from the twconfig.
TEST_F(OpenMarksTest, AMarkWhoseIdAnotherProgramTookIsRemoved) {
  const struct {
    const char* name;
    bool listed;
    bool kept;
  } marks[] = {
      {".TWINTALK.CFG.twconfig-open-200-7000", true, true},    // that twconfig, still running
      {".TWINTALK.CFG.twconfig-open-300-7000", false, false},  // a stranger started at 9000 has its id
      {".TWINTALK.CFG.twconfig-open-400-7000", false, false},  // gone
      {".TWINTALK.CFG.twconfig-open-500", true, true},         // left where no start was known: its id runs
      {".TWINTALK.CFG.twconfig-open-600-7000", true, true},    // runs, its start hidden from us
      {".TWINTALK.CFG.twconfig-open-100-4000", false, false},  // our id, but not us
      {".TWINTALK.CFG.twconfig-open-100-5000", false, true},   // our own
  };
  for (const auto& mark : marks) Mark(mark.name);
  Processes processes = WithStarts({{200, 7000}, {300, 9000}, {500, 8000}});
  processes.running = [](int id) { return id == 100 || id == 200 || id == 300 || id == 500 || id == 600; };
  std::vector<int> listed;
  for (const OpenMark& other : OthersWithFileOpen(SystemFileSystem(), dir.config_path(), processes)) {
    listed.push_back(other.process_id);
  }
  std::sort(listed.begin(), listed.end());
  std::vector<int> expected_listed;
  for (const auto& mark : marks) {
    EXPECT_EQ(Marked(mark.name), mark.kept) << mark.name;
    if (mark.listed) expected_listed.push_back(std::stoi(std::string(mark.name).substr(28)));
  }
  EXPECT_EQ(listed, expected_listed);
}

// Our own mark is of the name this run leaves: another of our id, with
// another start or without the one we have, was left by a twconfig that had
// our id before us, and goes; we never stand in our own way.
TEST_F(OpenMarksTest, AMarkOfOurIdNotMadeByThisRunIsRemovedAndNamesNobody) {
  const struct {
    const char* name;
    bool our_start_known;  // 5000 when known
    bool kept;
  } cases[] = {
      {".TWINTALK.CFG.twconfig-open-100-4000", false, false},
      {".TWINTALK.CFG.twconfig-open-100-4000", true, false},
      {".TWINTALK.CFG.twconfig-open-100", true, false},
      {".TWINTALK.CFG.twconfig-open-100", false, true},      // the name we leave
      {".TWINTALK.CFG.twconfig-open-100-5000", true, true},  // likewise
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.our_start_known ? ", our start known" : ", our start unknown"));
    Mark(c.name);
    Processes processes = WithStarts({});
    if (!c.our_start_known) processes.start_time = [](int) { return std::optional<std::uint64_t>(); };
    EXPECT_TRUE(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), processes).empty());
    EXPECT_EQ(Marked(c.name), c.kept);
    fs::remove(dir.path() + "/" + c.name);
  }
}

// Two marks of one running twconfig (one left where its start was not known):
// it is one of the others, open since the older mark.
TEST_F(OpenMarksTest, AProcessOfTwoMarksIsListedOnce) {
  const auto now = fs::file_time_type::clock::now();
  const std::pair<const char*, int> names_and_minutes_ago[] = {{".TWINTALK.CFG.twconfig-open-200-7000", 5},
                                                               {".TWINTALK.CFG.twconfig-open-200", 60},
                                                               {".TWINTALK.CFG.twconfig-open-300", 30}};
  for (const auto& [name, minutes] : names_and_minutes_ago) {
    Mark(name);
    fs::last_write_time(dir.path() + "/" + name, now - std::chrono::minutes(minutes));
  }
  const std::vector<OpenMark> others =
      OthersWithFileOpen(SystemFileSystem(), dir.config_path(), WithStarts({{200, 7000}, {300, 7100}}));
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].process_id, 200);
  EXPECT_EQ(others[1].process_id, 300);
  struct stat older {};
  ASSERT_EQ(::stat((dir.path() + "/.TWINTALK.CFG.twconfig-open-200").c_str(), &older), 0);
  EXPECT_EQ(others[0].since, older.st_mtime);
}

TEST_F(OpenMarksTest, OthersComeOldestFirst) {
  const auto now = fs::file_time_type::clock::now();
  const std::pair<int, int> ids_and_minutes_ago[] = {{300, 5}, {200, 60}, {400, 1}, {250, 30}};
  for (const auto& [id, minutes] : ids_and_minutes_ago) {
    const std::string name = ".TWINTALK.CFG.twconfig-open-" + std::to_string(id);
    Mark(name);
    fs::last_write_time(dir.path() + "/" + name, now - std::chrono::minutes(minutes));
  }
  std::vector<int> order;
  for (const OpenMark& other :
       OthersWithFileOpen(SystemFileSystem(), dir.config_path(), WithRunning({200, 250, 300, 400}))) {
    order.push_back(other.process_id);
  }
  EXPECT_EQ(order, (std::vector<int>{200, 250, 300, 400}));
}

// Names that only look like marks are no marks: left alone and never taken
// for a process (an id of ten digits would not even fit).
TEST_F(OpenMarksTest, NamesThatAreNoMarksAreLeftAlone) {
  const std::vector<std::string> names = {
      ".TWINTALK.CFG.twconfig-open-",
      ".TWINTALK.CFG.twconfig-open-9999999999",
      ".TWINTALK.CFG.twconfig-open-1234567890",
      ".TWINTALK.CFG.twconfig-open-+12",
      ".TWINTALK.CFG.twconfig-open-12-",
      ".TWINTALK.CFG.twconfig-open-12-x",
      ".TWINTALK.CFG.twconfig-open-12-99999999999999999999",
      ".TWINTALK.CFG.twconfig-open--12",
      ".TWINTALK.CFG.twconfig-open-x1",
  };
  for (const std::string& name : names) Mark(name);
  EXPECT_TRUE(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), WithStarts({})).empty());
  for (const std::string& name : names) EXPECT_TRUE(Marked(name)) << name;
}

TEST_F(OpenMarksTest, OursCarriesOurStart) {
  const std::optional<std::string> mark =
      LeaveOpenMark(SystemFileSystem(), dir.config_path(), WithStarts({}));
  ASSERT_TRUE(mark);
  EXPECT_EQ(*mark, dir.path() + "/.TWINTALK.CFG.twconfig-open-100-5000");
  EXPECT_TRUE(fs::is_regular_file(*mark));
  // Another twconfig sees the twconfig that left it.
  Processes other = WithStarts({});
  other.own_id = 101;
  ASSERT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other).size(), 1u);
  EXPECT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other)[0].process_id, 100);
}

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
