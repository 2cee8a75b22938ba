// Saves killed at any moment: TWINTALK.CFG is always exactly the old content
// or the new one. A killed save can leave its temporary file behind (a hidden
// ".TWINTALK.CFG.twconfig-..." beside it); the next save removes it, so there
// is never more than one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "config/safe_file_writer.h"
#include "crash/crash_contents.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

struct Trial {
  long die_after_call = 0;  // the helper kills itself after this call, or
  long kill_after_us = 0;   // the test kills it this long after it started
};

// Starts the helper, kills it as the trial says; returns how it ended.
int RunAndKill(const std::string& path, const Trial& trial) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ready[1], STDOUT_FILENO);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string die_after = std::to_string(trial.die_after_call);
    ::execl(TW_SAVE_LOOP_PROGRAM, TW_SAVE_LOOP_PROGRAM, path.c_str(), die_after.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  pollfd wait_for_start{ready[0], POLLIN, 0};
  char byte;
  if (::poll(&wait_for_start, 1, 30'000) == 1 && ::read(ready[0], &byte, 1) == 1 && !trial.die_after_call) {
    std::this_thread::sleep_for(std::chrono::microseconds(trial.kill_after_us));
    ::kill(pid, SIGKILL);
  }
  ::close(ready[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

bool IsOurTemporary(const std::string& name) { return name.rfind(".TWINTALK.CFG.twconfig-", 0) == 0; }

TEST(CrashSafetyTest, AKilledSaveLeavesTheOldFileOrTheNewOneAndTheNextSaveTidiesUp) {
  ConfigDir dir;
  const std::string a = CrashContentA(), b = CrashContentB();
  dir.WriteConfig(a);

  // The calls one save makes, so that the deaths fall all over two saves.
  FaultyFileSystem counting;
  ASSERT_TRUE(ReplaceFileContent(counting, dir.config_path(), a).ok());
  const long calls_per_save = static_cast<long>(counting.calls().size());

  int saw_a = 0, saw_b = 0, left_temporary = 0;
  for (int seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    Trial trial;
    if (seed % 2) {
      trial.die_after_call = std::uniform_int_distribution<long>(1, 2 * calls_per_save)(random);
    } else {
      trial.kill_after_us = std::uniform_int_distribution<long>(0, 3000)(random);
    }
    const std::string what = "seed " + std::to_string(seed);
    const int status = RunAndKill(dir.config_path(), trial);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what << ": status " << status;

    const std::string content = dir.ReadConfig();
    ASSERT_TRUE(content == a || content == b) << what << ": " << content.size() << " bytes";
    (content == a ? saw_a : saw_b)++;
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename();
      if (name == "TWINTALK.CFG") continue;
      EXPECT_TRUE(IsOurTemporary(name)) << what << ": " << name;
      ++temporaries;
    }
    EXPECT_LE(temporaries, 1) << what;
    left_temporary += temporaries;
  }
  // The deaths fell before and after renames, and inside saves.
  EXPECT_GT(saw_a, 0);
  EXPECT_GT(saw_b, 0);
  EXPECT_GT(left_temporary, 0);

  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), b).ok());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(dir.ReadConfig(), b);
}

}  // namespace
}  // namespace tw::test
