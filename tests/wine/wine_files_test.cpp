// twconfig.exe's saves under wine, on the files as Linux keeps them: the file
// is never missing while it is replaced, it gets the mode of a new file and
// never a wider one, a symbolic link's file is never deleted, and a FIFO or a
// device is no file to edit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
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

// A Linux path as twconfig.exe names it: on wine's drive Z:.
std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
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

// As on Linux: a FIFO, a device, and Windows' own NUL and CON (in a console)
// are refused at once as no regular file, and a save leaves them; CON without
// a console is a device that is not there, as /dev/tty without a terminal.
TEST(WineFiles, AFifoADeviceNulAndConAreNoRegularFiles) {
  test::ConfigDir dir;
  ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"fifo", "not a regular file"}, {"NUL", "not a regular file"}, {"CON", "No such device or address"}};
  // A device node of its own, with the numbers of the null device; only root may make one.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod((dir.path() + "/device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
    cases.push_back({"device", "not a regular file"});
  }
  for (const Case& c : cases) {
    const CliRun run = RunUnderWine(dir.path(), {"--list", c.name});
    EXPECT_EQ(run.status, 2) << c.name << testing::PrintToString(run);
    EXPECT_EQ(run.err,
              "twconfig: " + WindowsPath(dir.path() + "/" + c.name) + ": cannot be read: " + c.reason + "\n")
        << c.name;
  }
  // Nor is a FIFO replaced by a save.
  const CliRun set = RunUnderWine(dir.path(), {"--set", Duration(15), "fifo"});
  EXPECT_EQ(set.status, 2) << testing::PrintToString(set);
  EXPECT_TRUE(fs::is_fifo(dir.path() + "/fifo"));
  EXPECT_EQ(test::FilesIn(dir.path()).size(), cases.size() - 2);  // no NUL or CON was made

  // In a console, CON is one: twconfig.exe run on a terminal.
  Installation installation = WineInstallation();
  Launch launch = WineLaunch(installation);
  launch.argv.insert(launch.argv.end(), {"--list", "CON"});
  launch.capture_stderr = true;
  PtyTerminal t;
  t.Start(launch);
  const ExitStatus status = t.WaitForExit(std::chrono::seconds(60));
  EXPECT_TRUE(status.exited && status.code == 2) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_NE(t.StderrText().find("CON: cannot be read: not a regular file\n"), std::string::npos)
      << t.StderrText();
}

}  // namespace
}  // namespace tw::e2e
