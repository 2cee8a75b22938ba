// A hand-edited TWINTALK.CFG may hold a line of any length: it is held once
// in memory, when the file is loaded and when a save reads it again to
// merge, never copied or grown twice its size on the way.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "config/config_file.h"
#include "config/config_reader.h"
#include "memory/heap_counter.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

constexpr int kHugeEntry = 31;  // strings.page-reason
// What reading needs besides the line itself: buffers and the other 99 lines.
constexpr std::size_t kSlack = 256 << 10;

class ReadingMemoryTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  ReadingMemoryTest() {
    std::vector<std::string> lines = DefaultLines();
    lines[kHugeEntry - 1] = std::string(GetParam(), 'x');
    dir.WriteConfig(JoinLines(lines));
  }

  ConfigDir dir;
};

TEST_P(ReadingMemoryTest, AHugeLineIsHeldOnce) {
  const std::size_t line = GetParam();
  ConfigTable table;
  const std::size_t before = HeapBytesHeld();
  RestartHeapPeak();
  const ConfigLoad load = LoadConfig(SystemFileSystem(), dir.config_path(), table);
  const std::size_t loading = HeapPeak() - before;
  ASSERT_TRUE(load.ok());
  ASSERT_EQ(table[kHugeEntry].size(), line);
  EXPECT_GE(loading, line);  // the count sees the line
  EXPECT_LE(loading, line + kSlack);

  // A save of another change reads the file again; the line that is still
  // the same is not held a second time, and the file is written in pieces.
  ConfigTable ours = table;
  ours.Set(2, "Sysop Sam");
  const std::size_t loaded = HeapBytesHeld();
  RestartHeapPeak();
  const SaveResult saved = SaveConfig(SystemFileSystem(), dir.config_path(), table, ours);
  const std::size_t saving = HeapPeak() - loaded;
  ASSERT_TRUE(std::holds_alternative<Saved>(saved));
  EXPECT_LE(saving, kSlack);
  EXPECT_NE(dir.ReadConfig().find("\r\nSysop Sam\r\n"), std::string::npos);
}

// Lines long enough to be measured ahead before they are read.
INSTANTIATE_TEST_SUITE_P(Lines, ReadingMemoryTest,
                         ::testing::Values(std::size_t{1 << 20} + 7, std::size_t{16 << 20}),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

}  // namespace
}  // namespace tw::test
