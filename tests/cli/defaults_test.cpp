// What differs from the door's defaults: --list --changed shows it, --reset
// takes it back, through the same rules and save as --set.
#include <map>
#include <string>
#include <vector>

#include "config/field_table.h"
#include "run_twconfig.h"

namespace tw::cli {
namespace {

TEST_F(CliTest, ListChangedOnANewFilePrintsNothing) {
  ASSERT_EQ(Run({"--init", cfg()}).status, 0);
  const CliRun run = Run({"--list", "--changed", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
}

// In file order, a difference of letter case counting, a value set back to
// its default gone again.
TEST_F(CliTest, ListChangedPrintsWhatDiffersFromTheDefaults) {
  dir_.WriteConfig(DefaultFileWith({{52, "on"}, {2, "Sysop Sam"}, {93, "kept"}, {30, " Hi = you "}}));
  ASSERT_EQ(Run({"--set", "8=5", "--set", "8=23", "--set", "toggles.equalizer=off", cfg()}).status, 0);
  const CliRun run = Run({"--changed", "--list", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out,
            "paging.sysop-name=Sysop Sam\n"
            "strings.greeting-string= Hi = you \n"
            "toggles.cap-lamp=on\n"
            "toggles.equalizer=OFF\n"
            "reserved.line-93=kept\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, ResetPutsTheDefaultsBackAndKeepsTheRest) {
  dir_.WriteConfig(
      DefaultFileWith({{8, "5"}, {22, "Lamer Larry"}, {2, "Sysop Sam"}, {93, "kept"}, {79, "C:\\TMP"}}));
  const CliRun run =
      Run({"--reset", "8", "--reset=general.quiet-user-3", "--reset", "reserved.line-93", cfg()});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{2, "Sysop Sam"}, {79, "C:\\TMP"}}, 100));
  EXPECT_EQ(Run({"--list", "--changed", cfg()}).out,
            "paging.sysop-name=Sysop Sam\npaths.logfile-path=C:\\TMP\n");
}

TEST_F(CliTest, ResetOfSettingsAtTheirDefaultsLeavesTheFile) {
  const std::string before = DefaultFileWith({{2, "Sysop Sam"}});
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());
  const CliRun run = Run({"--reset", "paging.page-duration", "--reset", "general.black-user-1", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(StampOf(cfg()), stamp);
}

// A default directory that is not on this system is stored, with --set's warning.
TEST_F(CliTest, ResetWarnsOfAMissingDefaultDirectory) {
  dir_.WriteConfig(DefaultFileWith({{79, "C:\\TMP"}}));
  const CliRun run = Run({"--reset", "paths.logfile-path", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(
      run.err.rfind("twconfig: warning: paths.logfile-path: directory \"C:\\RA\\LOGS\" does not exist", 0),
      0u)
      << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({}, 100));
}

}  // namespace
}  // namespace tw::cli
