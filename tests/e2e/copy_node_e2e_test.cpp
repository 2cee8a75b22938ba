// One node set up in the menus, copied to another with
// `twconfig --list node1 | twconfig --set-from - node2`: the second file's
// settings end up byte for byte like the first's, also the values the menus
// themselves made (a completed path, a replaced number) and blanks at a
// value's ends.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "installation.h"
#include "journey.h"
#include "run_twconfig.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr bool kBright = false;  // 256 colours: bright colours as themselves

TEST(CopyANodeOnTerminal, TheSecondNodeGetsWhatTheMenusWroteForTheFirst) {
  Installation node1;
  PtyTerminal t;
  const StartedOn started = StartOnDefaults(node1, t, node1.LaunchOn("xterm-256color"));

  // Paths: a drop-file path as long as the field, which the menus complete
  // beyond it with \DOOR.SYS.
  const std::string path = "C:\\BBS\\NODES\\NODE1\\DROPFILES\\TODAY\\TONIGHT\\ABC";
  ASSERT_EQ(path.size(), 46u);
  GoToMenu(t, 1, 2);
  OpenField(t, 4, 25, "C:\\RA\\NODE*N\\DOOR.SYS", kBright);
  ReplaceInField(t, 4, 25, 21, path, kBright, TextShown(4, 25, "C:\\BBS\\NODES\\NODE1\\", 15, 0, kBright),
                 "the drop-file path");

  // Paging: a name with blanks at both ends and an equals sign, and a
  // minimum reason length of 0, which the menus replace by 0 with the bell.
  GoToMenu(t, 2, 4);
  OpenField(t, 4, 56, "Night Owl", kBright);
  ReplaceInField(t, 4, 56, 9, "  Sam = Op  ", kBright, TextShown(4, 56, "  Sam = Op  ", 15, 0, kBright),
                 "the name");
  GoToItem(t, 4, 5);
  OpenField(t, 8, 56, "2", kBright);
  ReplaceInField(t, 8, 56, 1, "0", kBright, TextShown(8, 56, "0 ", 15, 0, kBright), "the minimum 0");

  const ExitStatus status = SaveAndExit(t, 4);
  ASSERT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  const std::string written = node1.ReadConfig();
  ASSERT_EQ(written, ConfigWith(started.bytes, {{1, path + "\\DOOR.SYS"}, {2, "  Sam = Op  "}, {7, "0"}}));

  Installation node2;
  node2.WriteConfig(ConfigWith(started.bytes, {{2, "Other Op"}, {7, "5"}, {93, "node 2's own"}}));
  const std::string program = (node1.directory() / "twconfig").string();
  const cli::CliRun copy =
      cli::RunTwconfig({"-c", "\"$0\" --list \"$1\" | \"$0\" --set-from - \"$2\"", program,
                        node1.config_path().string(), node2.config_path().string()},
                       cli::ScriptEnvironment(), "", "/bin/sh");
  ASSERT_EQ(copy.status, 0) << testing::PrintToString(copy);
  EXPECT_EQ(copy.out + copy.err, "");
  EXPECT_EQ(cli::FirstLines(node2.ReadConfig(), 99), cli::FirstLines(written, 99));
  EXPECT_EQ(node1.ReadConfig(), written);
}

}  // namespace
}  // namespace tw::e2e
