/*
 * Checks how the default configuration is written to disk, going by the returned error and by what
 * is then found in the directory. The bool argument decides whether an existing file may be
 * replaced; success is an empty optional, and failure is a FileError pairing the failed operation
 * with its errno value. Each test works in its own ConfigDir, and one swaps the real file system
 * for a faulty one.
 */
#include "config/defaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw {
namespace {

using test::ModeOf;

TEST(WriteDefaultConfigFile, CreatesAPrivateFileAndReplacesOnlyWhenTold) {
  test::ConfigDir dir;
  const std::string path = dir.config_path();
  ASSERT_EQ(WriteDefaultConfigFile(path, false, SystemFileSystem()), std::nullopt);
  EXPECT_EQ(dir.ReadConfig(), DefaultConfigFileContent());
  if (test::kFilesHaveModes) {
    EXPECT_EQ(ModeOf(path), 0600u);
  }

  dir.WriteConfig("the SysOp's own settings\r\n");
  // Widens the mode to 0644, so that the 0600 expected after the replacement shows that the old
  // file's mode is not carried over.
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  EXPECT_EQ(WriteDefaultConfigFile(path, false, SystemFileSystem()),
            (FileError{FileOperation::kOpenForWriting, EEXIST}));
  EXPECT_EQ(dir.ReadConfig(), "the SysOp's own settings\r\n");

  ASSERT_EQ(WriteDefaultConfigFile(path, true, SystemFileSystem()), std::nullopt);
  EXPECT_EQ(dir.ReadConfig(), DefaultConfigFileContent());
  if (test::kFilesHaveModes) {
    EXPECT_EQ(ModeOf(path), 0600u);
  }

  // Permission to replace does not create missing parent directories: the open fails with ENOENT.
  EXPECT_EQ(WriteDefaultConfigFile(dir.path() + "/missing/TWINTALK.CFG", true, SystemFileSystem()),
            (FileError{FileOperation::kOpenForWriting, ENOENT}));
}

// The tool writes through the same safe writer as saving: a failure leaves
// the old file as it was and nothing else behind.
TEST(WriteDefaultConfigFile, FailsWithoutTouchingTheOldFile) {
  test::ConfigDir dir;
  dir.WriteConfig("the SysOp's own settings\r\n");
  test::FaultyFileSystem faulty;
  faulty.Inject({"write", 1, ENOSPC, true, false});
  EXPECT_EQ(WriteDefaultConfigFile(dir.config_path(), true, faulty),
            (FileError{FileOperation::kWrite, ENOSPC}));
  EXPECT_EQ(dir.ReadConfig(), "the SysOp's own settings\r\n");
  // The one entry is the old configuration; a leftover temporary file would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A dangling link counts as a file already there: nothing is made where it points.
TEST(WriteDefaultConfigFile, ADanglingLinkIsAFileAlreadyThere) {
  TW_SKIP_WITHOUT_SYMBOLIC_LINKS();
  test::ConfigDir other;
  const std::string link = other.path() + "/link.cfg";
  std::filesystem::create_symlink(other.path() + "/nowhere.cfg", link);
  EXPECT_EQ(WriteDefaultConfigFile(link, false, SystemFileSystem()),
            (FileError{FileOperation::kOpenForWriting, EEXIST}));
  // exists() follows links, so this would turn true if the write had gone through the link and
  // created its target.
  EXPECT_FALSE(std::filesystem::exists(other.path() + "/nowhere.cfg"));
}

}  // namespace
}  // namespace tw
