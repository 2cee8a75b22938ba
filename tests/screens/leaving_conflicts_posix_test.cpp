// "Save & Exit" when another editor changed TWINTALK.CFG, on what only POSIX
// systems have: the name replaced by a symbolic link, and a file made
// unreadable to the ordinary user the program runs as.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "screens/save_merge_fixture.h"
#include "support/child_process.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// TWINTALK.CFG replaced by a link to another node's file: that file is what
// the save finds, so the lines we changed go into it (through the link, which
// stays) and its own stand; the file we loaded is not touched.
TEST_F(SaveMergeTest, APathThatNowLeadsToAnotherFileMergesIntoThatOne) {
  ConfigDir node;
  const std::string theirs = DefaultsWith({{3, "Node Two"}, {58, "Polka"}});
  node.WriteConfig(theirs);
  const std::string path = dir.config_path();
  const std::string aside = dir.path() + "/TWINTALK.OLD";
  Meanwhile([&] {
    fs::rename(path, aside);
    fs::create_symlink(node.config_path(), path);
  });

  const auto end = SaveAndExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(node.ReadConfig(), DefaultsWith({{2, kOurs}, {3, "Node Two"}, {58, "Polka"}}));
  EXPECT_TRUE(SomeFrameShows(23, 1, kMerged));
  std::ifstream in(aside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
}

// A file its owner made unreadable (mode 000); root reads any file, so the
// program runs as an ordinary user, who owns the directory and the file. Such
// a file is read-only too, so nothing is offered: the save says why it may
// not be written, and the menus come back with the edits.
TEST_F(SaveMergeTest, AFileThatCannotBeReadNowIsLeftAlone) {
  const std::optional<UserIds> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "needs root to become an ordinary user";
  for (const std::string& path : {dir.path(), dir.config_path()}) {
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0) << path;
  }
  const std::string path = dir.config_path();
  const ChildOutcome child = RunInChild(
      [&] {
        Meanwhile([&] { ::chmod(path.c_str(), 0); });
        machine.Type(" ");
        const ConfigTable edited = program.config;
        EXPECT_FALSE(SaveAndExit());
        EXPECT_FALSE(AskedToOverwrite("it cannot be read: Permission denied"));
        EXPECT_TRUE(SomeFrameShows(
            23, 1, Padded("Zugriff verweigert: read-only file; chmod u+w allows saving - press a key", 80)));
        ExpectBackInTheMenusWithTheEdits(edited);
        EXPECT_EQ(ModeOf(path), 0u);
        return std::string();
      },
      user);
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
}

// A FIFO put at the name meanwhile cannot be read, and no save replaces one
// (as root that would replace the node): nothing is offered either, for root
// too, whom the system would let write it.
TEST_F(SaveMergeTest, AFifoAtTheNameNowIsNeitherOfferedNorWritten) {
  const std::string path = dir.config_path();
  Meanwhile([&] {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  });
  machine.Type(" ");
  const ConfigTable edited = program.config;
  EXPECT_FALSE(SaveAndExit());
  EXPECT_FALSE(AskedToOverwrite("it cannot be read: not a regular file"));
  EXPECT_TRUE(SomeFrameShows(23, 1, Padded("Ein-/Ausgabefehler: not a regular file - press a key", 80)));
  ExpectBackInTheMenusWithTheEdits(edited);
  EXPECT_TRUE(fs::is_fifo(path));
}

}  // namespace
}  // namespace tw::test
