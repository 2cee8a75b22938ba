// The SSH connection drops while the SysOp types: the terminal hangs up. The
// hang-up signal goes to the session's leader (the login shell); the program,
// one of its jobs, only finds its terminal read empty. It must end as on the
// signal, writing nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr bool kBright = false;

TEST(HangUpOnTerminal, ReadingNothingFromAHungUpTerminalEndsAsOnSighupAndLeavesTheFile) {
  Installation installation;
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.job_control = true;  // so that the program itself gets no SIGHUP
  launch.capture_stderr = true;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, launch);
  OpenSysOpNameField(t, kBright);
  Type(t, "abc", FieldHolds(4, 56, "Night Owlabc", kBright), "abc typed");

  t.HangUp();
  // Nobody sees the terminal any more: the orderly end shows in the status
  // and the report, which went to standard error.
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 128 + SIGHUP) << DescribeExit(status) << "\n" << t.StderrText();
  EXPECT_EQ(t.StderrText(), "twconfig: ended by SIGHUP; changes not yet saved were not written.\n");
  EXPECT_EQ(installation.ReadConfig(), file.bytes);
  EXPECT_TRUE(installation.ConfigStamp() == file.stamp) << "the file was rewritten";
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "twconfig"}));
}

}  // namespace
}  // namespace tw::e2e
