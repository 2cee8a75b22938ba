// The mark a start leaves beside the file, end to end: a FIFO planted under
// the name it will use neither holds the start in open() (where the terminal
// is already the program's and TERM would not end it) nor is written into.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "installation.h"
#include "journey.h"
#include "platform/processes.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

TEST(OpenMarkOnTerminal, AFifoUnderTheMarksNameNeitherHoldsTheStartNorIsWritten) {
  Installation installation;
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));
  // The question for a new file holds the start before its mark is left.
  t.WaitForIdle([](const PtyTerminal& s) { return s.Text(13, 9, 24) == "Create a new one ? (y/n)"; },
                "the question for a new file");
  const std::optional<std::uint64_t> start = SystemProcesses().start_time(t.pid());
  ASSERT_TRUE(start);
  const std::filesystem::path fifo =
      installation.directory() /
      (".TWINTALK.CFG.twconfig-open-" + std::to_string(t.pid()) + "-" + std::to_string(*start));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);

  t.Send("y");
  AwaitGeneralMenu(t);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  t.SendKey(VTERM_KEY_ESCAPE);  // nothing changed since the new file: Esc ends at once
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(installation.Listing(),
            (std::vector<std::string>{fifo.filename().string(), "TWINTALK.CFG", "twconfig"}));
}

}  // namespace
}  // namespace tw::e2e
