// Leaving the program on what only POSIX systems have: a real disk that
// fills up, a small tmpfs mounted in a mount namespace of a child's.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "screens/leaving_fixture.h"
#include "support/child_process.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

// A real disk that is full: a small tmpfs of its own, in a mount namespace
// of the child's, filled up to the last block.
TEST_F(LeavingTest, AFullDiskFailsTheSaveUntilSpaceIsFreed) {
  const ChildOutcome child = RunInChild([&] {
    if (::unshare(CLONE_NEWNS) != 0) SkipChild(std::string("no mount namespace: ") + std::strerror(errno));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tw-full-disk", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
      SkipChild(std::string("cannot mount a tmpfs: ") + std::strerror(errno));
    }
    dir.WriteConfig(original);
    const std::string filler = dir.path() + "/filler";
    {
      std::FILE* out = std::fopen(filler.c_str(), "wb");
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {}
      std::fclose(out);
    }

    program.config.Set(2, "Sysop Sam");
    machine.Type("y").Type(" ");
    EXPECT_FALSE(Leave(ExitWithoutSave));
    Screen reported;
    reported.page() = machine.frames().back().page;
    EXPECT_EQ(TextAt(reported, 23, 1, 24), "Diskette/Festplatte voll");
    EXPECT_EQ(dir.ReadConfig(), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // and the filler

    std::filesystem::remove(filler);
    machine.Type("y");
    const auto end = Leave(ExitWithoutSave);
    EXPECT_TRUE(end && end->status == 0);
    EXPECT_NE(dir.ReadConfig().find("Sysop Sam\r\n"), std::string::npos);
    return std::string();
  });
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
}

}  // namespace
}  // namespace tw::test
