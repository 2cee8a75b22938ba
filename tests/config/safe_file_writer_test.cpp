// Replacing the file: every failure leaves the old file exactly as it was and
// no temporary file behind; links, modes and hard links are respected.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/safe_file_writer.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old line 1\r\nold line 2\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";

std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(SafeFileWriterTest, ReplacesTheContentAndKeepsTheMode) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  ::chmod(dir.config_path().c_str(), 0640);
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  EXPECT_FALSE(outcome.in_place);
  EXPECT_EQ(dir.ReadConfig(), kNew);
  EXPECT_EQ(ModeOf(dir.config_path()), 0640u);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

TEST(SafeFileWriterTest, CreatesAMissingFileForItsOwnerOnly) {
  ConfigDir dir;
  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok());
  EXPECT_EQ(dir.ReadConfig(), kNew);
  EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
}

TEST(SafeFileWriterTest, WritesThroughSymbolicLinksAndKeepsThem) {
  ConfigDir dir;
  fs::create_directory(dir.path() + "/real");
  struct Case {
    const char* name;
    std::string link_target;  // as stored in the link
    std::string real_file;
  };
  for (const Case& c : {Case{"relative", "real/door.cfg", dir.path() + "/real/door.cfg"},
                        Case{"absolute", dir.path() + "/real/abs.cfg", dir.path() + "/real/abs.cfg"},
                        Case{"dangling", "real/new.cfg", dir.path() + "/real/new.cfg"}}) {
    fs::remove(dir.config_path());
    if (std::string(c.name) != "dangling") {
      std::ofstream(c.real_file, std::ios::binary) << kOld;
    }
    fs::create_symlink(c.link_target, dir.config_path());
    ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok()) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.config_path())) << c.name;
    EXPECT_EQ(dir.ReadConfig(), kNew) << c.name;
    std::ifstream real(c.real_file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(real), {}), kNew) << c.name;
    for (const std::string& name : FilesIn(dir.path() + "/real")) {
      EXPECT_EQ(name.find("twconfig-"), std::string::npos) << c.name << ": " << name;
    }
  }
}

TEST(SafeFileWriterTest, RewritesAFileWithSeveralHardLinksInPlace) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  const std::string other = dir.path() + "/door-copy.cfg";
  fs::create_hard_link(dir.config_path(), other);
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(outcome.in_place);
  EXPECT_EQ(fs::hard_link_count(dir.config_path()), 2u);
  std::ifstream in(other, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kNew);

  // Shorter content leaves no tail of the old one.
  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), "x\r\n").ok());
  EXPECT_EQ(dir.ReadConfig(), "x\r\n");
}

// Every call the writer makes, failed in turn: the old file survives intact.
TEST(SafeFileWriterTest, AnyFailedCallLeavesTheOldFileAndNoTemporary) {
  for (const char* call : {"open", "write", "fchmod", "fsync", "close", "rename", "fstat"}) {
    for (int error : {ENOSPC, EIO, EDQUOT, EACCES, EROFS}) {
      ConfigDir dir;
      dir.WriteConfig(kOld);
      ::chmod(dir.config_path().c_str(), 0640);
      FaultyFileSystem faulty;
      faulty.Inject({call, 1, error, true, false});
      const WriteOutcome outcome = ReplaceFileContent(faulty, dir.config_path(), kNew);
      const std::string what = std::string(call) + " errno " + std::to_string(error);
      if (std::string(call) == "open" && (error == EACCES)) {
        // A directory that allows no new file: the file is rewritten where it is.
        EXPECT_TRUE(outcome.ok()) << what;
        EXPECT_TRUE(outcome.in_place) << what;
        continue;
      }
      ASSERT_FALSE(outcome.ok()) << what;
      EXPECT_EQ(outcome.error->error_number, error) << what;
      EXPECT_EQ(dir.ReadConfig(), kOld) << what;
      EXPECT_EQ(ModeOf(dir.config_path()), 0640u) << what;
      EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"}) << what;
      // Nothing is renamed after a failure.
      const auto& calls = faulty.calls();
      const auto failed = std::find(calls.begin(), calls.end(), call);
      EXPECT_EQ(std::find(failed + 1, calls.end(), "rename"), calls.end()) << what;
    }
  }
}

TEST(SafeFileWriterTest, ShortWritesAndInterruptionsStillWriteEveryByte) {
  for (const FaultyFileSystem::Fault& fault :
       {FaultyFileSystem::Fault{"write", 1, 0, false, true},
        FaultyFileSystem::Fault{"write", 1, EINTR, true, false},
        FaultyFileSystem::Fault{"fsync", 1, EINTR, true, false}}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    FaultyFileSystem faulty;
    faulty.Inject(fault);
    ASSERT_TRUE(ReplaceFileContent(faulty, dir.config_path(), kNew).ok()) << fault.call;
    EXPECT_EQ(dir.ReadConfig(), kNew) << fault.call;
  }
}

TEST(SafeFileWriterTest, CallsComeInASafeOrder) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  FaultyFileSystem faulty;
  ASSERT_TRUE(ReplaceFileContent(faulty, dir.config_path(), kNew).ok());
  std::vector<std::string> order;
  for (const std::string& call : faulty.calls()) {
    if (call == "write" || call == "fsync" || call == "close" || call == "rename") {
      if (order.empty() || order.back() != call) order.push_back(call);
    }
  }
  // Written, flushed, closed and renamed; then the directory is flushed.
  EXPECT_EQ(order, (std::vector<std::string>{"write", "fsync", "close", "rename", "fsync", "close"}));
}

}  // namespace
}  // namespace tw::test
