// twconfig.exe's saves under wine, on the files as Linux keeps them: the file
// is never missing while it is replaced, it gets the mode of a new file and
// never a wider one, and a symbolic link's file is never deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run_twconfig.h"
#include "support/config_dir.h"
#include "wine_console.h"

namespace tw::e2e {
namespace {

namespace fs = std::filesystem;
using cli::CliRun;

// twconfig.exe run by wine as a script runs it, from `directory`, on the
// TWINTALK.CFG there unless the arguments name another file.
CliRun RunUnderWine(const std::string& directory, std::vector<std::string> args) {
  args.insert(args.begin(), TW_WINDOWS_PROGRAM);
  cli::Environment env = cli::ScriptEnvironment();
  AddWineEnvironment(env);
  return cli::RunTwconfig(args, env, directory, WineProgram());
}

std::string Duration(int minutes) { return "paging.page-duration=" + std::to_string(minutes); }

// A door (or a Linux twconfig) reading the file while twconfig.exe saves it
// again and again finds it every time, and never empty.
TEST(WineFiles, AReaderOnLinuxNeverFindsTheFileMissingWhileTwconfigExeSavesIt) {
  test::ConfigDir dir;
  cli::WriteFile(dir.config_path(), cli::DefaultFileWith({}));
  std::atomic<bool> saving{true};
  std::atomic<long> looks{0}, missing{0};
  std::thread reader([&] {
    while (saving) {
      struct stat status {};
      if (::stat(dir.config_path().c_str(), &status) != 0 || status.st_size == 0) ++missing;
      ++looks;
    }
  });
  constexpr int kSaves = 5;
  int saved = 0;
  std::string failure;
  for (int save = 0; save < kSaves; ++save) {
    const CliRun run = RunUnderWine(dir.path(), {"--set", Duration(10 + save), "TWINTALK.CFG"});
    if (run.status == 0) ++saved;
    if (run.status != 0 && failure.empty()) failure = testing::PrintToString(run);
  }
  saving = false;
  reader.join();
  EXPECT_EQ(saved, kSaves) << failure;
  EXPECT_EQ(missing, 0) << "missing in " << missing << " of " << looks << " looks";
  EXPECT_EQ(cli::FirstLines(cli::ReadFile(dir.config_path()), 8),
            cli::FirstLines(cli::DefaultFileWith({{8, std::to_string(10 + kSaves - 1)}}), 8));
}

// Wine keeps no mode of a Windows file: the new file has the mode wine gives
// every new file (0666 less the umask), whatever the old one had. Never more:
// wine makes a mode of a DACL by giving the group the owner's rights, and
// reading brings executing, so that a DACL carried over would widen it.
TEST(WineFiles, ASaveGivesTheModeOfANewFileAndNeverTheGroupTheOwnersRights) {
  const mode_t umask = ::umask(022);
  ::umask(umask);
  const mode_t new_file_mode = 0666 & ~umask;
  for (const mode_t mode : {0600, 0640, 0664}) {
    test::ConfigDir dir;
    cli::WriteFile(dir.config_path(), cli::DefaultFileWith({}));
    ASSERT_EQ(::chmod(dir.config_path().c_str(), mode), 0);
    const CliRun run = RunUnderWine(dir.path(), {"--set", Duration(15), "TWINTALK.CFG"});
    EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
    EXPECT_EQ(cli::FirstLines(cli::ReadFile(dir.config_path()), 8),
              cli::FirstLines(cli::DefaultFileWith({{8, "15"}}), 8));
    EXPECT_EQ(test::ModeOf(dir.config_path()), new_file_mode) << "from " << std::oct << mode;
  }
}

// Wine shows the link as a plain file, so the save replaces the link itself:
// the file it led to is left as it was, never deleted.
TEST(WineFiles, ASaveThroughASymbolicLinkReplacesTheLinkAndLeavesItsFile) {
  test::ConfigDir dir;
  const std::string node = dir.path() + "/node", linked = dir.path() + "/shared/TWINTALK.CFG";
  fs::create_directories(node);
  fs::create_directories(dir.path() + "/shared");
  const std::string before = cli::DefaultFileWith({});
  cli::WriteFile(linked, before);
  fs::create_symlink("../shared/TWINTALK.CFG", node + "/TWINTALK.CFG");

  const CliRun run = RunUnderWine(node, {"--set", Duration(15), "TWINTALK.CFG"});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(cli::ReadFile(linked), before);
  EXPECT_FALSE(fs::is_symlink(node + "/TWINTALK.CFG"));
  EXPECT_EQ(cli::FirstLines(cli::ReadFile(node + "/TWINTALK.CFG"), 8),
            cli::FirstLines(cli::DefaultFileWith({{8, "15"}}), 8));
  EXPECT_EQ(test::FilesIn(node), std::vector<std::string>{"TWINTALK.CFG"});
}

}  // namespace
}  // namespace tw::e2e
