// Who else has the file open: the marks beside it, and what becomes of a
// mark whose twconfig is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "config/open_marks.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class OpenMarksTest : public ::testing::Test {
 protected:
  Processes WithRunning(std::set<int> running) {
    return {100, [running](int id) { return running.count(id) > 0; }};
  }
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
  const Processes other{101, [](int id) { return id == 100; }};
  EXPECT_EQ(OthersWithFileOpen(SystemFileSystem(), dir.config_path(), other).size(), 1u);
  RemoveOpenMark(SystemFileSystem(), *mark);
  EXPECT_FALSE(fs::exists(*mark));
}

}  // namespace
}  // namespace tw::test
