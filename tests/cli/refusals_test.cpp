// A value the menus would not keep is refused: status 1, a message naming the
// setting, and the file left exactly as it was, also when other values of the
// same call were good.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

// Each table row starts from a default file, tries one --set with a bad value and expects status 1
// with a single line on stderr. That line is checked by its exact beginning and by a phrase found
// anywhere in it, so the rest of the wording may change. The file is then compared by bytes, by
// stamp and by directory listing. A last test repeats this with good and bad values in one call.
struct Refusal {
  const char* name;
  std::string setting;   // KEY=VALUE
  std::string starts;    // the message's exact beginning
  std::string mentions;  // what it says is allowed, loosely
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const std::string kLineEnd = "a value cannot hold a line end or code 26";

class RefusedSet : public CliTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSet, LeavesTheFileByteForByte) {
  const Refusal& c = GetParam();
  const std::string before = DefaultFileWith({});
  dir_.WriteConfig(before);
  // Taken after the file is written and before the run, because equal bytes alone cannot tell an
  // untouched file from one rewritten with the same contents.
  const FileStamp stamp = StampOf(cfg());

  const CliRun run = Run({"--set", c.setting, cfg()});
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = Lines(run.err);
  // Must be fatal, as lines[0] is read next. It also fails if a message repeats the value's line
  // feed unescaped, which would split it in two.
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(run);
  EXPECT_EQ(lines[0].rfind(c.starts, 0), 0u) << testing::PrintToString(run);
  EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << testing::PrintToString(run);

  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_EQ(StampOf(cfg()), stamp);
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

// Several values miss by little: colour 16 is one above the limit of 15, and "8:00-20:00" lacks
// only the leading zero of HH:MM. The reserved.line-93 row shows that even a line taken as given
// may not hold a carriage return.
INSTANTIATE_TEST_SUITE_P(
    ValuesTheMenusWouldNotKeep, RefusedSet,
    testing::Values(
        Refusal{"NumberOutOfBounds", "paging.page-duration=99",
                "twconfig: paging.page-duration: \"99\" is not allowed: ", "1 to 23"},
        Refusal{"MalformedTimeRange", "paging.page-times-friday=8:00-20:00",
                "twconfig: paging.page-times-friday: \"8:00-20:00\" is not allowed: ", "HH:MM-HH:MM"},
        Refusal{"NeitherWordOfASwitch", "toggles.cap-lamp=maybe",
                "twconfig: toggles.cap-lamp: \"maybe\" is not allowed: ", "ON or OFF"},
        Refusal{"ColourOutOfRange", "toggles.chat-color-user=16",
                "twconfig: toggles.chat-color-user: \"16\" is not allowed: ", "1 to 15"},
        Refusal{"AddressWithoutNode", "toggles.address=2:240",
                "twconfig: toggles.address: \"2:240\" is not allowed: ", "zone:net/node"},
        Refusal{"ExitinfoPathWithoutDrive", "paths.exitinfo-bbs=\\ra\\node1",
                "twconfig: paths.exitinfo-bbs: \"\\ra\\node1\" is not allowed: ", "drive"},
        Refusal{"TooLongForTheField", "paging.sysop-name=Sysop Samuel Samples",  // 20 for 19
                "twconfig: paging.sysop-name: ", "at most 19 characters"},
        Refusal{"EmptyWhereTheMenuKeepsTheOldValue",
                "paging.sysop-name=", "twconfig: paging.sysop-name: ", "cannot be empty"},
        Refusal{"LineFeed", "strings.page-reason=one\ntwo", "twconfig: strings.page-reason: " + kLineEnd, ""},
        Refusal{"CarriageReturnInALineTakenAsGiven", "reserved.line-93=a\rb",
                "twconfig: reserved.line-93: " + kLineEnd, ""},
        Refusal{"EndOfFileMark", "sound-setup.page-song-1-file=TWT1.SND\x1a",
                "twconfig: sound-setup.page-song-1-file: " + kLineEnd, ""}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The first setting is good and the other two are not. Both refusals must be reported, in the
// order given, so checking goes on after the first bad value, and the good one gets no line.
TEST_F(CliTest, OneRefusedSetWritesNoneOfTheCall) {
  const std::string before = DefaultFileWith({});
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());

  const CliRun run = Run({"--set", "paging.page-duration=5", "--set", "paging.page-times-monday=all day",
                          "--set=toggles.cap-lamp=dim", cfg()});
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(run);
  EXPECT_EQ(lines[0].rfind("twconfig: paging.page-times-monday: \"all day\" is not allowed: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("twconfig: toggles.cap-lamp: \"dim\" is not allowed: ", 0), 0u);
  // Saving each setting as soon as it passed would already have written the page duration, so all
  // values have to be checked before anything is saved.
  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_EQ(StampOf(cfg()), stamp);
}

// A read-only file stays as it is, also for root (whom the system lets write
// it), and the message says how to allow the save.
TEST_F(CliTest, AReadOnlyFileIsNotWrittenEvenByRoot) {
  const std::string before = DefaultFileWith({{8, "5"}});
  dir_.WriteConfig(before);
  ASSERT_EQ(::chmod(cfg().c_str(), 0444), 0);
  const FileStamp stamp = StampOf(cfg());
  const std::string settings = dir_.path() + "/node.settings";
  WriteFile(settings, "paging.page-duration=7\n");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--set", "paging.page-duration=6"}, {"--reset", "8"}, {"--set-from", settings}}) {
    std::vector<std::string> on_file = args;
    on_file.push_back(cfg());
    const CliRun run = Run(on_file);
    EXPECT_EQ(run.status, 2) << args[0] << "\n" << testing::PrintToString(run);
    EXPECT_EQ(run.err,
              "twconfig: " + cfg() + ": cannot be written: read-only file; chmod u+w allows saving\n")
        << args[0];
    EXPECT_EQ(dir_.ReadConfig(), before) << args[0];
    EXPECT_EQ(StampOf(cfg()), stamp) << args[0];
    EXPECT_EQ(test::ModeOf(cfg()), 0444u) << args[0];
  }
  ASSERT_EQ(::chmod(cfg().c_str(), 0644), 0);
  const CliRun allowed = Run({"--set", "paging.page-duration=6", cfg()});
  EXPECT_EQ(allowed.status, 0) << testing::PrintToString(allowed);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{8, "6"}}, 100));
}

}  // namespace
}  // namespace tw::cli
