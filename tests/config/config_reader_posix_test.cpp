// The reader on what only POSIX systems have: FIFOs and device nodes where
// the file should be, permission bits that keep an ordinary user out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/config_reader.h"
#include "support/child_process.h"
#include "support/config_dir.h"
#include "support/device_node.h"

namespace tw {
namespace {

class SpecialFileLoadTest : public ::testing::Test {
 protected:
  test::ConfigDir dir_;
};

// A FIFO would block the program in open() or read() until somebody writes to
// it, a device such as the zero device never ends: neither is read, whatever
// leads to it, and --check's look at the bytes refuses them the same way. (The
// device here is a null device of the test's own: read, it would end at once
// and the file would be short.)
TEST_F(SpecialFileLoadTest, SpecialFilesAreRefusedWithoutWaiting) {
  const std::string fifo = dir_.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = dir_.path() + "/device", device_link = dir_.path() + "/device-link";
  test::MakeDeviceNode(device);
  std::filesystem::create_symlink("device", device_link);
  for (const std::string& path : {fifo, device_link, device}) {
    for (const bool bytes_too : {false, true}) {
      ConfigTable table;
      std::string bytes = "left over";
      LoadOptions options;
      if (bytes_too) {
        options.bytes = &bytes;
        options.most_bytes = 1 << 20;
      }
      const ConfigLoad load = LoadConfig(SystemFileSystem(), path, table, options);
      EXPECT_EQ(load.status, ConfigLoad::Status::kUnreadable) << path;
      EXPECT_EQ(load.error, (FileError{FileOperation::kOpenForReading, kNotARegularFile})) << path;
      EXPECT_EQ(FileErrorReason(load.error), "not a regular file");
      EXPECT_FALSE(load.missing());
    }
  }
}

// What the probe says decides between "No Config-File found" and a file
// that is there but cannot be read (which a new file must not destroy).
TEST(ProbeConfig, OpensOnlyReadableRegularFilesAndTellsMissingFromUnreadable) {
  using State = ConfigProbe::State;
  const auto expect_probe = [](const std::string& path, State state, const std::string& reason) {
    const ConfigProbe probe = ProbeConfig(path, SystemFileSystem());
    EXPECT_EQ(probe.state, state) << path;
    EXPECT_EQ(probe.reason, reason) << path;
  };
  test::ConfigDir dir;
  expect_probe(dir.config_path(), State::kMissing, "");
  expect_probe(dir.path() + "/missing/TWINTALK.CFG", State::kMissing, "");
  std::ofstream(dir.path() + "/plain") << "a file where a directory should be";
  expect_probe(dir.path() + "/plain/TWINTALK.CFG", State::kMissing, "");
  expect_probe(dir.path(), State::kUnreadable, std::strerror(EISDIR));

  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  expect_probe(fifo, State::kUnreadable, "not a regular file");  // and does not wait for a writer

  dir.WriteConfig("");
  expect_probe(dir.config_path(), State::kReadable, "");
  EXPECT_TRUE(ProbeConfigFile(dir.config_path(), SystemFileSystem()));

  // Permission bits bind no superuser: root tries the unreadable file as an
  // ordinary user, the owner of the directory and the file, so that only the
  // file's own bits keep it out.
  const std::optional<test::UserIds> user = test::UnprivilegedUser();
  if (user) {
    ASSERT_EQ(::chown(dir.path().c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chown(dir.config_path().c_str(), user->uid, user->gid), 0);
  }
  const test::ChildOutcome child = test::RunInChild(
      [&] {
        EXPECT_TRUE(ProbeConfigFile(dir.config_path(), SystemFileSystem()))
            << "the user cannot reach the file at all";
        std::filesystem::permissions(dir.config_path(), std::filesystem::perms::none);
        const int fd = ::open(dir.config_path().c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
          ::close(fd);
          test::SkipChild("permission bits do not bind this user, and it cannot become an ordinary one");
        }
        expect_probe(dir.config_path(), State::kUnreadable, std::strerror(EACCES));
        EXPECT_FALSE(ProbeConfigFile(dir.config_path(), SystemFileSystem()));
        return std::string();
      },
      user);
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
}

}  // namespace
}  // namespace tw
