// What the menus let stand but the door may read otherwise than meant is
// stored, as the menus store it, with a warning from --set, --set-from and
// --check; the words the menus show are taken; a file of Unix line ends and
// a PATH with "." steps are named as the SysOp can act on them.
#include <filesystem>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

struct Warned {
  const char* name;
  std::string setting;  // KEY=VALUE
  int line;             // the line it is stored on
  std::string stored;
  std::string warning;  // after "KEY: "; empty for none
};
void PrintTo(const Warned& c, std::ostream* os) { *os << c.name; }

std::string KeyOf(const std::string& setting) { return setting.substr(0, setting.find('=')); }

const Warned kWarned[] = {
    {"NegativeNumber", "paging.page-duration=-9", 8, "-9",
     "\"-9\" is a negative number; the door may read it otherwise than meant"},
    {"NumberWithASign", "paging.page-duration=+5", 8, "+5",
     "\"+5\" is a number with a sign; the door may read it otherwise than meant"},
    {"TextAfterTheNumber", "paging.page-duration=1x", 8, "1x", "the door reads 1 from \"1x\""},
    {"Fraction", "sound-setup.blaster-port=2.5", 82, "2.5",
     "\"2.5\" is a fraction; the door may read it otherwise than meant"},
    {"ColourWithTextAfterIt", "toggles.chat-color-user=5x", 10, "5x", "the door reads 5 from \"5x\""},
    {"HoursOfLetters", "paging.page-times-saturday=ab:cd-ef:gh", 16, "ab:cd-ef:gh",
     "\"ab:cd-ef:gh\" is not two times of day HH:MM-HH:MM (hours 00-23, minutes 00-59); the door may read it "
     "otherwise than meant"},
    {"HoursOutOfRange", "paging.page-times-saturday=99:99-99:99", 16, "99:99-99:99",
     "\"99:99-99:99\" is not two times of day HH:MM-HH:MM (hours 00-23, minutes 00-59); the door may read it "
     "otherwise than meant"},
    {"HourAbove23", "paging.page-times-saturday=25:00-10:00", 16, "25:00-10:00",
     "\"25:00-10:00\" is not two times of day HH:MM-HH:MM (hours 00-23, minutes 00-59); the door may read it "
     "otherwise than meant"},
    {"AddressOfLetters", "toggles.address=a:b/c", 89, "a:b/c.0",
     "the parts of \"a:b/c.0\" are not all numbers (zone:net/node.point); the door may read it otherwise "
     "than "
     "meant"},
    // What reads as it looks draws nothing.
    {"PlainNumber", "paging.page-duration=7", 8, "7", ""},
    {"PlainHours", "paging.page-times-saturday=00:00-23:59", 16, "00:00-23:59", ""},
    {"PlainAddress", "toggles.address=2:240/100", 89, "2:240/100.0", ""},
    // The words the Paging menu shows for Silent Bell stand for N and Y.
    {"SilentBellNo", "paging.silent-bell=NO", 19, "N", ""},
    {"SilentBellYesInLowerCase", "paging.silent-bell=yes", 19, "Y", ""},
};

class WarnedSet : public CliTest, public testing::WithParamInterface<Warned> {};

TEST_P(WarnedSet, StoresAsTheMenusDoAndWarnsWhereTheDoorMayMisreadIt) {
  const Warned& c = GetParam();
  dir_.WriteConfig(DefaultFileWith({}, 100));
  const std::string key = KeyOf(c.setting);
  const std::string expected = c.warning.empty() ? "" : "twconfig: warning: " + key + ": " + c.warning + "\n";

  const CliRun set = Run({"--set", c.setting, cfg()});
  EXPECT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(set.err, expected);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{c.line, c.stored}}, 100));

  // --check says the same of the stored value, at its line; warnings leave
  // the status 0.
  const CliRun check = Run({"--check", cfg()});
  EXPECT_EQ(check.status, 0) << testing::PrintToString(check);
  const std::string at = cfg() + ":" + std::to_string(c.line) + ": warning: " + key + ": ";
  EXPECT_EQ(check.out.find(at + c.warning + "\n") != std::string::npos, !c.warning.empty()) << check.out;

  // --set-from: the same warning, at the line of the settings file.
  dir_.WriteConfig(DefaultFileWith({}, 100));
  WriteFile(dir_.path() + "/node.settings", "# one\n" + c.setting + "\n");
  const CliRun from = Run({"--set-from", dir_.path() + "/node.settings", cfg()});
  EXPECT_EQ(from.status, 0) << testing::PrintToString(from);
  EXPECT_EQ(from.err, c.warning.empty() ? ""
                                        : "twconfig: warning: " + dir_.path() + "/node.settings:2: " + key +
                                              ": " + c.warning + "\n");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{c.line, c.stored}}, 100));
}

INSTANTIATE_TEST_SUITE_P(Values, WarnedSet, testing::ValuesIn(kWarned),
                         [](const testing::TestParamInfo<Warned>& info) {
                           return std::string(info.param.name);
                         });

// Lines of LF alone: one finding that says how to convert the file, not one
// a line; the other modes say the same instead of "ends after 1 line".
TEST_F(CliTest, AFileOfUnixLineEndsIsNamedOnceWithItsCure) {
  std::string unix_file = DefaultFileWith({}, 100);
  for (std::size_t at = unix_file.find("\r\n"); at != std::string::npos; at = unix_file.find("\r\n", at)) {
    unix_file.erase(at, 1);
  }
  dir_.WriteConfig(unix_file);
  const std::string advice =
      "its lines end in LF alone, where the door needs CR LF, so the door reads them all "
      "as one line; convert it, e.g. with: unix2dos " +
      cfg() + " (Debian package dos2unix), or sed -i 's/$/\\r/' " + cfg();

  const CliRun check = Run({"--check", cfg()});
  EXPECT_EQ(check.status, 1) << testing::PrintToString(check);
  EXPECT_EQ(check.out, cfg() + ":1: error: " + advice + "\n");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--get", "paging.page-duration", cfg()}, {"--list", cfg()}, {"--set", "8=5", cfg()}}) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(run);
    EXPECT_EQ(run.err, "twconfig: " + cfg() + ": " + advice + "\n");
  }
  EXPECT_EQ(dir_.ReadConfig(), unix_file);
}

// A PATH given with "." steps is named without them, joined to the
// directory it was given from.
TEST_F(CliTest, MessagesNameAPathWithoutItsDotSteps) {
  std::filesystem::create_directory(dir_.path() + "/s1");
  WriteFile(dir_.path() + "/s1/TWINTALK.CFG", DefaultFileWith({{8, "0"}}, 100));
  for (const std::string given : {".", "./", "./.", "s1/.", "./s1/."}) {
    const std::string cwd = given.find("s1") == std::string::npos ? dir_.path() + "/s1" : dir_.path();
    const CliRun run = RunTwconfig({"--check", given}, ScriptEnvironment(), cwd);
    EXPECT_EQ(run.status, 1) << given << testing::PrintToString(run);
    EXPECT_EQ(run.out.rfind(dir_.path() + "/s1/TWINTALK.CFG:8: error: ", 0), 0u) << given << ": " << run.out;
  }
}

}  // namespace
}  // namespace tw::cli
