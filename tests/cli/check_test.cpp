// --check on small hand-made files, one fault each: the finding's line as a
// compiler prints it (PATH:LINE: severity: KEY: message), the status, and the
// file never written.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

namespace fs = std::filesystem;

// The default settings as saving writes them (100 lines) with one fault.
struct CheckCase {
  const char* name;
  std::function<std::string()> file;
  bool logs_directory;   // C:\RA\LOGS exists
  std::string finding;   // the exact beginning of the one line; "@" stands for PATH
  std::string mentions;  // the rest, loosely
  int status;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Check : public CliTest, public testing::WithParamInterface<CheckCase> {
 protected:
  // Drive C: with the directories the default settings name.
  Environment DriveEnvironment(bool logs_directory) const {
    fs::create_directories(drive_.path() + "/MCMAIL/NETMAIL");
    if (logs_directory) fs::create_directories(drive_.path() + "/RA/LOGS");
    Environment env = ScriptEnvironment();
    env["TWCONFIG_DRIVE_C"] = drive_.path();
    return env;
  }

  test::ConfigDir drive_;
};

TEST_P(Check, ReportsTheFaultAtItsLineAndWritesNothing) {
  const CheckCase& c = GetParam();
  const std::string before = c.file();
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());

  const CliRun run = Run({"--check", cfg()}, DriveEnvironment(c.logs_directory));
  EXPECT_EQ(run.status, c.status) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(run);
  std::string finding = c.finding;
  finding.replace(finding.find('@'), 1, cfg());
  EXPECT_EQ(lines[0].rfind(finding, 0), 0u) << "wanted: " << finding << "\n" << testing::PrintToString(run);
  EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << testing::PrintToString(run);

  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_EQ(StampOf(cfg()), stamp);
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, Check,
    testing::Values(CheckCase{"NumberOutOfBounds",
                              [] {
                                return DefaultFileWith({{8, "99"}}, 100);
                              },
                              true, "@:8: error: paging.page-duration: ", "\"99\"", 1},
                    CheckCase{"WrongLayoutMarker",
                              [] {
                                return DefaultFileWith({{100, "X"}}, 100);
                              },
                              true, "@:100: error: ", "layout marker", 1},
                    CheckCase{"FileEndingBeforeLine100", [] { return DefaultFileWith({}, 60); }, true,
                              "@:60: error: ", "60 lines", 1},
                    // The door reads line 30 and 31 as its line 30, so everything else is in place.
                    CheckCase{"LineEndingInLfAlone",
                              [] {
                                return DefaultFileWith({{30, "Hi %,\nthere ?"}}, 100);
                              },
                              true, "@:30: error: ", "LF alone", 1},
                    CheckCase{"LinesBeyond100",
                              [] {
                                return DefaultFileWith({{101, "stray"}, {102, "lines"}}, 102);
                              },
                              true, "@:101: warning: ", "dropped", 0},
                    CheckCase{"MissingDirectory", [] { return DefaultFileWith({}, 100); }, false,
                              "@:79: warning: paths.logfile-path: ", "\"C:\\RA\\LOGS\"", 0}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The findings come in the order of their lines; one error makes the status 1.
TEST_F(Check, ErrorsAndWarningsInLineOrder) {
  dir_.WriteConfig(DefaultFileWith({{79, "c:\\ra\\logs"}, {8, "0"}}, 100));
  const CliRun run = Run({"--check", cfg()}, DriveEnvironment(true));
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(run);
  EXPECT_EQ(lines[0].rfind(cfg() + ":8: error: paging.page-duration: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(cfg() + ":79: warning: paths.logfile-path: ", 0), 0u) << lines[1];
}

// A short relative directory with its trailing backslash (RA\, A\; NetMails
// always ends in one) is looked for as the directory it names.
TEST_F(Check, AShortDirectoryWithATrailingBackslashIsLookedFor) {
  fs::create_directories(drive_.path() + "/A");
  dir_.WriteConfig(DefaultFileWith({{86, "RA\\"}, {91, "A\\"}}, 100));
  const CliRun found = Run({"--check", cfg()}, DriveEnvironment(true));
  EXPECT_EQ(found.status, 0) << testing::PrintToString(found);
  EXPECT_EQ(found.out, "") << testing::PrintToString(found);

  dir_.WriteConfig(DefaultFileWith({{86, "RB\\"}}, 100));
  const CliRun missing = Run({"--check", cfg()}, DriveEnvironment(true));
  EXPECT_EQ(missing.out,
            cfg() + ":86: warning: paths.receive-dir: directory \"RB\\\" does not exist (looked for " +
                drive_.path() + "/RB)\n")
      << testing::PrintToString(missing);
}

// The default settings, with their drive's directories there, have nothing
// to report; a new file's two extra lines are no error.
TEST_F(Check, DefaultFileIsClean) {
  dir_.WriteConfig(DefaultFileWith({}, 100));
  const CliRun saved = Run({"--check", cfg()}, DriveEnvironment(true));
  EXPECT_EQ(saved.status, 0) << testing::PrintToString(saved);
  EXPECT_EQ(saved.out, "") << testing::PrintToString(saved);

  dir_.WriteConfig(DefaultFileWith({}, 102));
  const CliRun fresh = Run({"--check", cfg()}, DriveEnvironment(true));
  EXPECT_EQ(fresh.status, 0) << testing::PrintToString(fresh);
  EXPECT_EQ(fresh.out.find(": error: "), std::string::npos) << testing::PrintToString(fresh);
}

}  // namespace
}  // namespace tw::cli
