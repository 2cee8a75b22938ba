// Two editors on one TWINTALK.CFG, end to end: the menus of one twconfig have
// the file open while a script changes it, then the SysOp saves. A change of
// another setting is merged in; a change of the same one is chosen in a box.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

extern char** environ;

namespace tw::e2e {
namespace {

constexpr bool kBright = false;  // 256 colours: bright colours as themselves

struct ScriptRun {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string err;
};

// A program run as a script runs it, beside the menus: no terminal (a session
// of its own, stdin and stdout on /dev/null), its stderr kept.
ScriptRun RunScript(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int err_pipe[2];
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(err_pipe[1]);
  ScriptRun run;
  if (spawned != 0) {
    ::close(err_pipe[0]);
    throw std::runtime_error("cannot run " + args[0]);
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(err_pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) run.err.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(err_pipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

class TwoEditors : public ::testing::Test {
 protected:
  // The menus on the file named as PATH, the SysOp's name changed to "Sysop
  // Sam" in the Paging menu, then back in the General menu on "Save & Exit".
  void SetUp() override {
    Launch launch = installation.LaunchOn("xterm-256color");
    launch.argv.push_back(installation.config_path().string());
    before = StartOnDefaults(installation, t, launch).bytes;
    OpenSysOpNameField(t, kBright);
    ReplaceInField(t, 4, 56, 9, "Sysop Sam", kBright, TextShown(4, 56, "Sysop Sam", 15, 0, kBright), "the new name");
    GoToMenu(t, 4, 1);
    GoToItem(t, 1, 5);
  }

  void ExpectEndedWellWithNothingLeftBehind() {
    const ExitStatus status = t.WaitForExit();
    EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
    EXPECT_TRUE(ShowsSignOff(t, kBright));
    EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}));
  }

  Installation installation;
  PtyTerminal t;
  std::string before;
};

TEST_F(TwoEditors, ASettingSetMeanwhileIsMergedIntoTheSave) {
  const std::string path = installation.config_path().string();
  const std::string program = (installation.directory() / "twconfig").string();
  const ScriptRun set = RunScript({program, "--set", "paging.cosysop-1-name=Byte Knight", path});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "");
  ASSERT_EQ(installation.ReadConfig(), ConfigWith(before, {{3, "Byte Knight"}}));

  t.SendKey(VTERM_KEY_ENTER);
  t.WaitFor(TextShown(23, 1, "merged with changes made meanwhile", 15, 1, kBright),
            "merged with changes made meanwhile");
  ExpectEndedWellWithNothingLeftBehind();
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Sysop Sam"}, {3, "Byte Knight"}}));
}

TEST_F(TwoEditors, TheSameSettingEditedMeanwhileIsChosenInABox) {
  const std::string path = installation.config_path().string();
  const ScriptRun sed = RunScript({"sed", "-i", "2s/^Night Owl/Night Hawk/", path});
  ASSERT_EQ(sed.status, 0) << sed.err;
  ASSERT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Night Hawk"}}, 102));

  Press(t, VTERM_KEY_ENTER,
        Both(Both(TextShown(4, 7, "Changed meanwhile", 15, 0, kBright),
                  TextShown(8, 6, "SysOp's Name", 15, 1, kBright)),
             Both(TextShown(8, 31, "Sysop Sam", 15, 0, kBright), TextShown(8, 56, "Night Hawk", 8, 0, kBright))),
        "the box of the settings changed meanwhile, ours standing");
  t.SendKey(VTERM_KEY_ENTER);
  ExpectEndedWellWithNothingLeftBehind();
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Sysop Sam"}}));
}

}  // namespace
}  // namespace tw::e2e
