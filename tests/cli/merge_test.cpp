// --set while another save is under way: twconfig has read the file and waits
// for the directory's lock, which this test holds as another save would; what
// that save leaves in the file is merged in, or nothing is written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

// The directory locked as a save of twconfig locks it, until Unlock.
class HeldLock {
 public:
  explicit HeldLock(const std::string& directory) : path_(directory) {
    fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + directory);
  }
  ~HeldLock() { Unlock(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  void Unlock() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Whether some process waits for this lock, as the kernel lists it.
  bool Awaited() const {
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0) return false;
    char id[64];
    std::snprintf(id, sizeof id, " %02x:%02x:%llu ", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      if (line.find("-> FLOCK") != std::string::npos && line.find(id) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

struct LockedCase {
  const char* name;
  std::string meanwhile;  // what the other save leaves in the file
  int status;
  std::string err;   // PATH stands for the file's path
  std::string file;  // after the run
};
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class WhileAnotherSaves : public CliTest {
 protected:
  // Runs twconfig with `args` while the lock is held, and once it waits for
  // the lock leaves `meanwhile` in the file, as that other save would.
  CliRun RunWhileLocked(const std::vector<std::string>& args, const std::string& meanwhile) {
    CliRun run;
    HeldLock lock(dir_.path());
    std::thread set([&] { run = Run(args); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lock.Awaited() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool awaited = lock.Awaited();
    if (awaited) WriteFile(cfg(), meanwhile);
    lock.Unlock();
    set.join();
    EXPECT_TRUE(awaited) << "twconfig never waited for the lock\n" << testing::PrintToString(run);
    return run;
  }
};

class SetWhileAnotherSaves : public WhileAnotherSaves, public testing::WithParamInterface<LockedCase> {};

TEST_P(SetWhileAnotherSaves, MergesWhatThatSaveWroteOrWritesNothing) {
  const LockedCase& c = GetParam();
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun run = RunWhileLocked({"--set", "paging.sysop-name=Sysop Sam", cfg()}, c.meanwhile);
  ASSERT_FALSE(HasFailure());
  std::string err = c.err;
  if (const std::size_t at = err.find("PATH"); at != std::string::npos) err.replace(at, 4, cfg());
  EXPECT_EQ(run.status, c.status) << testing::PrintToString(run);
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir_.ReadConfig(), c.file);
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

INSTANTIATE_TEST_SUITE_P(
    OtherSaves, SetWhileAnotherSaves,
    testing::Values(
        LockedCase{"Unchanged", DefaultFileWith({}), 0, "", DefaultFileWith({{2, "Sysop Sam"}}, 100)},
        LockedCase{"AnotherSetting", DefaultFileWith({{3, "Byte Knight"}}, 100), 0,
                   "twconfig: merged with changes made meanwhile\n",
                   DefaultFileWith({{2, "Sysop Sam"}, {3, "Byte Knight"}}, 100)},
        LockedCase{"TheSameSettingAlike", DefaultFileWith({{2, "Sysop Sam"}}, 100), 0, "",
                   DefaultFileWith({{2, "Sysop Sam"}}, 100)},
        LockedCase{"TheSameSettingDifferently", DefaultFileWith({{2, "Night Hawk"}}, 100), 1,
                   "twconfig: paging.sysop-name: changed meanwhile to \"Night Hawk\"; nothing was written\n",
                   DefaultFileWith({{2, "Night Hawk"}}, 100)},
        LockedCase{"CutShort", DefaultFileWith({}, 50), 2,
                   "twconfig: PATH changed meanwhile: it ends after 50 lines; nothing was written\n",
                   DefaultFileWith({}, 50)},
        LockedCase{"CutToOneLine", DefaultFileWith({}, 1), 2,
                   "twconfig: PATH changed meanwhile: it ends after 1 line; nothing was written\n",
                   DefaultFileWith({}, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// --set-from's message of a setting changed meanwhile names the line that gave
// it, as its other messages do.
TEST_F(WhileAnotherSaves, SetFromNamesTheLineOfASettingChangedMeanwhile) {
  dir_.WriteConfig(DefaultFileWith({}));
  const std::string settings = dir_.path() + "/node.settings";
  WriteFile(settings, "# node 1\npaging.page-duration=5\npaging.sysop-name=Sysop Sam\n");
  const std::string meanwhile = DefaultFileWith({{2, "Night Hawk"}}, 100);
  const CliRun run = RunWhileLocked({"--set-from", settings, cfg()}, meanwhile);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "twconfig: " + settings +
                         ":3: paging.sysop-name: changed meanwhile to \"Night Hawk\"; nothing was written\n");
  EXPECT_EQ(dir_.ReadConfig(), meanwhile);
}

}  // namespace
}  // namespace tw::cli
