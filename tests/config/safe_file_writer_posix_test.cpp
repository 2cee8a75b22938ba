// The safe writer on what only POSIX systems have: FIFOs and device nodes
// where the file should be, the directory lock of flock, a file's group.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "config/file_error.h"
#include "config/safe_file_writer.h"
#include "support/config_dir.h"
#include "support/device_node.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old line 1\r\nold line 2\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";

// Whether another save could lock the directory right now.
bool DirectoryFree(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The save through a link: the directory of the file the link leads to
// is locked from the taking until the commit, and what a killed save left
// there is gone before anything is read; a lock given up without a commit
// leaves the file as it stood, and a commit happens once.
TEST(SaveTransactionTest, LocksTheTargetsDirectoryFromTakingToCommitAndClearsLeftovers) {
  for (const bool commit : {true, false}) {
    ConfigDir dir;
    const std::string door = dir.path() + "/door";
    fs::create_directory(door);
    std::ofstream(door + "/door.cfg", std::ios::binary) << kOld;
    fs::create_symlink("door/door.cfg", dir.config_path());
    const std::vector<std::string> kept = {".door.cfg.twconfig-abc", ".door.cfg.twconfig-open-100",
                                           "door.cfg"};
    for (const char* name :
         {".door.cfg.twconfig-abcd1234", ".door.cfg.twconfig-open-100", ".door.cfg.twconfig-abc"}) {
      std::ofstream(door + "/" + name) << "left";
    }
    {
      SaveTransaction lock(SystemFileSystem(), dir.config_path());
      ASSERT_FALSE(lock.error());
      EXPECT_EQ(FilesIn(door), kept) << commit;
      EXPECT_FALSE(DirectoryFree(door)) << commit;
      EXPECT_TRUE(DirectoryFree(dir.path())) << commit;
      if (commit) {
        ASSERT_TRUE(lock.Commit(kNew).ok());
        EXPECT_TRUE(DirectoryFree(door));
        const WriteOutcome again = lock.Commit(kOld);
        EXPECT_FALSE(again.ok());
      }
    }
    EXPECT_TRUE(DirectoryFree(door)) << commit;
    std::ifstream in(door + "/door.cfg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), commit ? kNew : kOld) << commit;
    EXPECT_TRUE(fs::is_symlink(dir.config_path())) << commit;
    EXPECT_EQ(FilesIn(door), kept) << commit;
  }
}

// A FIFO or a device where the file should be, or a link to one, is no file
// to save into: replacing it would replace the node itself (as root, a
// device's), and writing into it would block or feed the device.
TEST(SafeFileWriterTest, ATargetThatIsNoRegularFileIsRefused) {
  for (const ExistingFileMode existing : {ExistingFileMode::kKeep, ExistingFileMode::kNewFileMode}) {
    for (const bool through_a_link : {false, true}) {
      const std::string what = std::string(through_a_link ? "a link to a FIFO" : "a FIFO") +
                               (existing == ExistingFileMode::kKeep ? ", saving" : ", a new file");
      ConfigDir dir;
      const std::string fifo = dir.path() + (through_a_link ? "/door.fifo" : "/TWINTALK.CFG");
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      if (through_a_link) fs::create_symlink("door.fifo", dir.config_path());
      const std::vector<std::string> before = FilesIn(dir.path());
      const WriteOutcome outcome =
          ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew, 0600, existing);
      ASSERT_FALSE(outcome.ok()) << what;
      EXPECT_EQ(*outcome.error, (FileError{FileOperation::kOpenForWriting, kNotARegularFile})) << what;
      EXPECT_TRUE(fs::is_fifo(fifo)) << what;
      EXPECT_EQ(fs::is_symlink(dir.config_path()), through_a_link) << what;
      EXPECT_EQ(FilesIn(dir.path()), before) << what;
    }
  }
  // A link to a device is followed to the device, and refused there.
  ConfigDir dir;
  const std::string device = dir.path() + "/device";
  const DeviceNode node = MakeDeviceNode(device);
  fs::create_symlink("device", dir.config_path());
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(*outcome.error, (FileError{FileOperation::kOpenForWriting, kNotARegularFile}));
  EXPECT_TRUE(IsDeviceNode(device, node));
  EXPECT_EQ(fs::read_symlink(dir.config_path()), "device");
}

// Only what a killed save leaves is removed: a regular file of a temporary's
// name. A link, a FIFO or a directory of such a name is nobody's leftover.
TEST(SafeFileWriterTest, OnlyRegularLeftoversAreRemoved) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  const std::string leftover = dir.path() + "/.TWINTALK.CFG.twconfig-a1b2c3d4";
  const std::string fifo = dir.path() + "/.TWINTALK.CFG.twconfig-fifo0000";
  const std::string link = dir.path() + "/.TWINTALK.CFG.twconfig-link0000";
  const std::string directory = dir.path() + "/.TWINTALK.CFG.twconfig-dir00000";
  std::ofstream(leftover) << "half a save";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(dir.path() + "/elsewhere") << "keep";
  fs::create_symlink("elsewhere", link);
  fs::create_directory(directory);
  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok());
  EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_EQ(dir.ReadConfig(), kNew);
}

// A file whose group differs from ours (a door reading it through its group,
// root:daemon 0640) keeps that group when it is replaced.
TEST(SafeFileWriterTest, AFileOfAnotherGroupKeepsItsGroup) {
  std::optional<gid_t> other;
  if (::geteuid() == 0) {
    other = ::getegid() == 1 ? 2 : 1;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(
        static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups) {
      if (group != ::getegid()) other = group;
    }
  }
  if (!other) GTEST_SKIP() << "needs root, or a second group of this user";
  ConfigDir dir;
  dir.WriteConfig(kOld);
  ASSERT_EQ(::chown(dir.config_path().c_str(), ::geteuid(), *other), 0);
  ASSERT_EQ(::chmod(dir.config_path().c_str(), 0640), 0);
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  EXPECT_FALSE(outcome.in_place);
  struct stat after {};
  ASSERT_EQ(::stat(dir.config_path().c_str(), &after), 0);
  EXPECT_EQ(after.st_gid, *other);
  EXPECT_EQ(after.st_uid, ::geteuid());
  EXPECT_EQ(ModeOf(dir.config_path()), 0640u);
  EXPECT_EQ(dir.ReadConfig(), kNew);
}

}  // namespace
}  // namespace tw::test
