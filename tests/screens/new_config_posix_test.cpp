// Starting without TWINTALK.CFG on what only POSIX systems have: a symbolic
// link that came meanwhile, the root directory as the program's, and a file
// its owner may not read.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/new_config_fixture.h"
#include "support/child_process.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// A link to nowhere that came to stand at the name while the question was
// asked is not followed: the yes creates nothing where it points.
TEST_F(NewConfigTest, AYesWritesNothingThroughALinkThatCameMeanwhile) {
  const std::string victim = dir.path() + "/victim";
  fs::create_directory(victim);
  fs::create_symlink("victim/created", dir.config_path());
  const std::string directory = dir.path(), path = dir.config_path();
  EXPECT_EQ(WriteDefaultConfig(program.io, NewConfigPlace{directory, path, files}),
            (FileError{FileOperation::kOpenForWriting, EEXIST}));
  EXPECT_TRUE(fs::is_symlink(dir.config_path()));
  EXPECT_EQ(FilesIn(victim), std::vector<std::string>{});
}

// The question names the root directory as "/".
TEST(RootDirectoryShownTest, NamesTheRootDirectoryInsideTheBox) {
  ConfigDir own;
  // The test's own directory made the root of a child, so that the only
  // TWINTALK.CFG looked for is in it. A process that may not change its root
  // directory may in a user namespace of its own.
  const ChildOutcome child = RunInChild([&] {
    const bool rooted = ::chroot(own.path().c_str()) == 0 ||
                        (::unshare(CLONE_NEWUSER) == 0 && ::chroot(own.path().c_str()) == 0);
    if (!rooted || ::chdir("/") != 0) {
      SkipChild(std::string("cannot make the test's directory the root directory: ") + std::strerror(errno));
    }
    ExpectDirectoryShown("/twconfig", "/");
    return std::string();
  });
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
}

// An existing file its owner may not read, in a directory of that user's:
// the directory's mode is given, the rest is the same each time.
struct UnreadableFile {
  ConfigDir dir;
  std::optional<UserIds> user = UnprivilegedUser();
  const std::string old_bytes = "the old settings\r\n";

  explicit UnreadableFile(mode_t directory_mode) {
    dir.WriteConfig(old_bytes);
    EXPECT_EQ(::chmod(dir.config_path().c_str(), 0), 0);
    // Permission bits bind no superuser: root runs the journey as an ordinary user.
    if (user) {
      EXPECT_EQ(::chown(dir.path().c_str(), user->uid, user->gid), 0);
      EXPECT_EQ(::chown(dir.config_path().c_str(), user->uid, user->gid), 0);
    }
    EXPECT_EQ(::chmod(dir.path().c_str(), directory_mode), 0);
  }

  // The keys typed at the question, as that user; the question's first screen.
  ChildOutcome Run(const std::vector<std::string>& keys,
                   const std::function<void(HeadlessMachine&, Program&, const RunResult&)>& check) {
    return RunInChild(
        [&] {
          if (::access(dir.config_path().c_str(), R_OK) == 0)
            SkipChild("permission bits do not bind this user");
          HeadlessMachine machine(dir.executable());
          Program program(machine.machine());
          for (const std::string& key : keys) machine.Type(key);
          const RunResult result = RunHeadless(program);
          const auto asked = std::find_if(machine.frames().begin(), machine.frames().end(),
                                          [](const Frame& f) { return ShowsQuestion(ScreenOf(f)); });
          if (asked == machine.frames().end()) {
            ADD_FAILURE() << "no question";
          } else {
            ExpectUnreadableQuestion(ScreenOf(*asked), dir.config_path(), std::strerror(EACCES), kBackupName);
          }
          check(machine, program, result);
          return std::string();
        },
        user);
  }
};

// Yes keeps the old file beside it, bytes and mode as they were, and then
// writes a new one that start-up reads back.
TEST(UnreadableConfigTest, IsKeptAsideAndANewFileWritten) {
  UnreadableFile file(0700);
  const ChildOutcome child =
      file.Run({"y"}, [](HeadlessMachine& machine, Program& program, const RunResult& result) {
        EXPECT_FALSE(result.end) << result.end->report;
        EXPECT_EQ(program.config[1], Field(1).default_value);
        EXPECT_TRUE(program.new_config_created);
        EXPECT_EQ(machine.bells(), 0);
      });
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
  const ConfigDir& dir = file.dir;
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"TWINTALK.CFG", kBackupName}));
  const std::string backup = dir.path() + "/" + kBackupName;
  EXPECT_EQ(ModeOf(backup), 0u);
  fs::permissions(backup, fs::perms::owner_read, fs::perm_options::add);  // for a test run without root
  std::ifstream old(backup, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), file.old_bytes);
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
  EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
}

// A directory that allows no new name: nothing is renamed or written, the
// reason stands below the question asked again, and "n" leaves the file as it was.
TEST(UnreadableConfigTest, WhereItCannotBeKeptNothingIsWritten) {
  UnreadableFile file(0500);
  const ChildOutcome child =
      file.Run({"y", "n"}, [](HeadlessMachine& machine, Program&, const RunResult& result) {
        ASSERT_TRUE(result.end);
        EXPECT_EQ(result.end->status, 0);
        EXPECT_EQ(machine.bells(), 1);
        const bool reported =
            std::any_of(machine.frames().begin(), machine.frames().end(), [](const Frame& f) {
              const Screen screen = ScreenOf(f);
              return ShowsQuestion(screen) &&
                     TextAt(screen, 23, 1, 80) ==
                         Padded(std::string("Zugriff verweigert: ") + std::strerror(EACCES), 80);
            });
        EXPECT_TRUE(reported);
      });
  ::chmod(file.dir.path().c_str(), 0700);
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
  EXPECT_EQ(FilesIn(file.dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
  EXPECT_EQ(ModeOf(file.dir.config_path()), 0u);
  fs::permissions(file.dir.config_path(), fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(file.dir.ReadConfig(), file.old_bytes);
}

}  // namespace
}  // namespace tw::test
