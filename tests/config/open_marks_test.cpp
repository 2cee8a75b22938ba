// Who else has the file open: the marks beside it, and what becomes of a
// mark whose twconfig is gone.
#include "config/open_marks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/open_marks_fixture.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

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
  EXPECT_EQ(*mark, JoinPath(dir.path(), ".TWINTALK.CFG.twconfig-open-100"));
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
  EXPECT_EQ(*mark, JoinPath(dir.path(), ".TWINTALK.CFG.twconfig-open-100-5000"));
  EXPECT_TRUE(fs::is_regular_file(*mark));
  // Another twconfig sees the twconfig that left it.
  Processes other = WithStarts({});
  other.own_id = 101;
  ASSERT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other).size(), 1u);
  EXPECT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other)[0].process_id, 100);
}

}  // namespace
}  // namespace tw::test
