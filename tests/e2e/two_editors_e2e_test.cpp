// Two editors on one TWINTALK.CFG, end to end: the menus of one twconfig have
// the file open while a script changes it, then the SysOp saves. A change of
// another setting is merged in; a change of the same one is chosen in a box.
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

class TwoEditors : public ::testing::Test {
 protected:
  // The menus on the file named as PATH, the SysOp's name changed to "Sysop
  // Sam" in the Paging menu, then back in the General menu on "Save & Exit".
  void SetUp() override {
    Launch launch = installation.LaunchOn("xterm-256color");
    launch.argv.push_back(installation.config_path().string());
    before = StartOnDefaults(installation, t, launch).bytes;
    OpenSysOpNameField(t, kBright);
    ReplaceInField(t, 4, 56, 9, "Sysop Sam", kBright, TextShown(4, 56, "Sysop Sam", 15, 0, kBright),
                   "the new name");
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
  const cli::CliRun set = cli::RunTwconfig({"--set", "paging.cosysop-1-name=Byte Knight", path},
                                           cli::ScriptEnvironment(), "", program);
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
  const cli::CliRun sed =
      cli::RunTwconfig({"-i", "2s/^Night Owl/Night Hawk/", path}, cli::ScriptEnvironment(), "", "/bin/sed");
  ASSERT_EQ(sed.status, 0) << sed.err;
  ASSERT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Night Hawk"}}, 102));

  Press(t, VTERM_KEY_ENTER,
        Both(Both(TextShown(4, 7, "Changed meanwhile", 15, 0, kBright),
                  TextShown(8, 6, "SysOp's Name", 15, 1, kBright)),
             Both(TextShown(8, 31, "Sysop Sam", 15, 0, kBright),
                  TextShown(8, 56, "Night Hawk", 8, 0, kBright))),
        "the box of the settings changed meanwhile, ours standing");
  t.SendKey(VTERM_KEY_ENTER);
  ExpectEndedWellWithNothingLeftBehind();
  EXPECT_EQ(installation.ReadConfig(), ConfigWith(before, {{2, "Sysop Sam"}}));
}

}  // namespace
}  // namespace tw::e2e
