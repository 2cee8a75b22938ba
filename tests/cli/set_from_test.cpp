// --set-from: the KEY=VALUE lines of a file or of standard input, as --list
// prints them, applied with the rules of --set: all or nothing, a message per
// refused line naming that line, and nothing written when nothing changes.
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

// One door's settings as the menus leave them, with values that are easy to
// lose on the way: blanks at either end, equals signs, a hash, a character of
// the code page beyond ASCII, a user's name in other letters than on node 2,
// values the rules made longer than their fields (from 46 and 22 characters).
const std::map<int, std::string> kNode1 = {
    {1, "C:\\BBS\\NODES\\NODE1\\DROPFILES\\TODAY\\TONIGHT\\ABC\\DOOR.SYS"},
    {2, "Sysop Sam"},
    {8, "5"},
    {9, "14"},
    {22, "Lamer Larry"},
    {30, "  Hi @ = 2+2=4 # ok  "},
    {31,
     "\x8e"
     "rger ?"},
    {52, "OFF"},
    {79, "C:\\TMP"},
    {89, "21:2400/10000000000000.0"},
    {93, "kept by hand"}};
const std::map<int, std::string> kNode2 = {
    {2, "Other Op"}, {8, "7"}, {22, "LAMER LARRY"}, {30, "Hello"}, {94, "node 2's own"}};

class CopyANode : public CliTest, public testing::WithParamInterface<const char*> {
 protected:
  Environment Env() const {
    Environment env = ScriptEnvironment();
    env["LC_ALL"] = GetParam();
    return env;
  }
  // `twconfig --list FROM | twconfig --set-from - TO`, as a shell runs it.
  CliRun Pipe(const std::string& list_options, const std::string& to) const {
    return RunTwconfig({"-c", "\"$0\" --list " + list_options + " \"$1\" | \"$0\" --set-from - \"$2\"",
                        TW_CONFIG_PROGRAM, cfg(), to},
                       Env(), dir_.path(), "/bin/sh");
  }
  test::ConfigDir node2_;
};

TEST_P(CopyANode, LeavesTheSecondFileLikeTheFirstAndASecondCopyChangesNothing) {
  dir_.WriteConfig(DefaultFileWith(kNode1));
  node2_.WriteConfig(DefaultFileWith(kNode2));

  const CliRun copy = Pipe("", node2_.config_path());
  ASSERT_EQ(copy.status, 0) << testing::PrintToString(copy);
  EXPECT_EQ(copy.out + copy.err, "");
  EXPECT_EQ(FirstLines(node2_.ReadConfig(), 99), FirstLines(dir_.ReadConfig(), 99));
  EXPECT_EQ(node2_.ReadConfig(), DefaultFileWith(kNode1, 100));
  EXPECT_EQ(test::FilesIn(node2_.path()), std::vector<std::string>{"TWINTALK.CFG"});

  const FileStamp stamp = StampOf(node2_.config_path());
  const CliRun again = Pipe("", node2_.config_path());
  EXPECT_EQ(again.status, 0) << testing::PrintToString(again);
  EXPECT_EQ(again.out + again.err, "");
  EXPECT_EQ(StampOf(node2_.config_path()), stamp);
}

// Only what differs from the defaults travels; the rest of node 2 stays its own.
TEST_P(CopyANode, TheChangedSettingsAloneCarryOnlyThose) {
  dir_.WriteConfig(DefaultFileWith({{8, "5"}, {30, " Hi = you "}}));
  node2_.WriteConfig(DefaultFileWith({{2, "Other Op"}, {94, "node 2's own"}}));

  const CliRun copy = Pipe("--changed", node2_.config_path());
  ASSERT_EQ(copy.status, 0) << testing::PrintToString(copy);
  EXPECT_EQ(node2_.ReadConfig(),
            DefaultFileWith({{2, "Other Op"}, {94, "node 2's own"}, {8, "5"}, {30, " Hi = you "}}, 100));
}

INSTANTIATE_TEST_SUITE_P(Locales, CopyANode, testing::Values("C", "C.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "C" ? "Bytes" : "Utf8";
                         });

class SetFrom : public CliTest {
 protected:
  std::string settings() const { return dir_.path() + "/node.settings"; }
};

TEST_F(SetFrom, TakesCommentsBlankLinesCrLfAndAMissingLastLineEnd) {
  dir_.WriteConfig(DefaultFileWith({}));
  WriteFile(settings(),
            "# node 1, kept in git\r\n\r\n  paging.page-duration =5\r\n"
            "  # the greeting\nstrings.greeting-string=  Hi = there  \ntoggles.cap-lamp=off");
  const CliRun run = Run({"--set-from", settings(), cfg()});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{8, "5"}, {30, "  Hi = there  "}, {52, "OFF"}}, 100));
}

struct BadFile {
  const char* name;
  std::string text;
  int status;
  std::vector<std::string> messages;  // after "twconfig: FILE:"
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class RefusedSetFrom : public SetFrom, public testing::WithParamInterface<BadFile> {};

TEST_P(RefusedSetFrom, NamesEveryBadLineAndWritesNothing) {
  const BadFile& c = GetParam();
  const std::string before = DefaultFileWith({{2, "Sysop Sam"}});
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());
  WriteFile(settings(), c.text);

  const CliRun run = Run({"--set-from=" + settings(), cfg()});
  EXPECT_EQ(run.status, c.status) << testing::PrintToString(run);
  EXPECT_EQ(run.out, "");
  std::vector<std::string> expected;
  for (const std::string& message : c.messages) expected.push_back("twconfig: " + settings() + ":" + message);
  EXPECT_EQ(Lines(run.err), expected) << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_EQ(StampOf(cfg()), stamp);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedSetFrom,
    testing::Values(
        BadFile{
            "ValuesTheMenusWouldNotKeep",
            "# "
            "a\npaging.sysop-name=Al\npaging.page-duration=99\n\ntoggles.cap-lamp="
            "dim\npaging.page-times-monday=10:00-20:00\n",
            1,
            {"3: paging.page-duration: \"99\" is not allowed: a number from 1 to 23 (in the menus 0, a text "
             "that does not begin with a number, and a number above 23 become 23)",
             "5: toggles.cap-lamp: \"dim\" is not allowed: ON or OFF (in the menus any other text becomes "
             "ON)"}},
        BadFile{"ALineEndInTheMiddleOfAValueCannotHide",
                "strings.page-reason=one\rtwo\n",
                1,
                {"1: strings.page-reason: a value cannot hold a line end or code 26"}},
        // Which of the two was meant is not for twconfig to guess, however
        // the key is spelt.
        BadFile{"AKeyGivenTwiceIsWrongUsage",
                "paging.page-duration=5\npaging.sysop-name=Al\n# 8 once more\n8=5\n"
                "paging.page-duration = 6\n",
                2,
                {"4: paging.page-duration: given again; line 1 gave it first",
                 "5: paging.page-duration: given again; line 1 gave it first"}},
        // Values from outside are cut in messages: a 50 MB line is not
        // sent back to the terminal whole.
        BadFile{"AHugeValueIsToldCut",
                "paging.sysop-name=" + std::string(200000, 's') + "\n" + std::string(100000, 'x') + "\n" +
                    std::string(100000, 'k') + "=1\n",
                2,
                {"1: paging.sysop-name: \"" + std::string(80, 's') +
                     "\"... (200000 bytes) is not allowed: at most 19 characters",
                 "2: not KEY=VALUE: \"" + std::string(80, 'x') + "\"... (100000 bytes)",
                 "3: unknown setting \"" + std::string(80, 'k') +
                     "\"... (100000 bytes); twconfig --list shows the names"}},
        BadFile{
            "UnknownKeysAndStrayLinesAreWrongUsage",
            "paging.page-duraton=5\npaging.page-duration=99\nsysop name Sam\n",
            2,
            {"1: unknown setting \"paging.page-duraton\"; did you mean \"paging.page-duration\"?",
             "2: paging.page-duration: \"99\" is not allowed: a number from 1 to 23 (in the menus 0, a text "
             "that does not begin with a number, and a number above 23 become 23)",
             "3: not KEY=VALUE: \"sysop name Sam\""}}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The warning of a missing directory names the line that gave it; the value stands.
TEST_F(SetFrom, AMissingDirectoryIsAWarningNamingItsLine) {
  dir_.WriteConfig(DefaultFileWith({}));
  WriteFile(settings(), "paging.page-duration=5\npaths.receive-dir=C:\\NO\\SUCH\\DIR\n");
  const CliRun run = Run({"--set-from", settings(), cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "twconfig: warning: " + settings() +
                         ":2: paths.receive-dir: directory \"C:\\NO\\SUCH\\DIR\" does not exist "
                         "(looked for /NO/SUCH/DIR)\n");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{8, "5"}, {86, "C:\\NO\\SUCH\\DIR"}}, 100));
}

// A file of many bad lines is no settings file: the first hundred are told,
// the rest counted.
TEST_F(SetFrom, ManyRefusedLinesAreToldUpToAHundred) {
  const std::string before = DefaultFileWith({});
  dir_.WriteConfig(before);
  std::string text = "paging.page-duration=5\n";
  for (int line = 2; line <= 151; ++line) text += line % 2 ? "x=1\n" : "x\n";
  WriteFile(settings(), text);
  const CliRun run = Run({"--set-from", settings(), cfg()});
  EXPECT_EQ(run.status, 2) << testing::PrintToString(run);
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 101u) << testing::PrintToString(run);
  EXPECT_EQ(lines[0], "twconfig: " + settings() + ":2: not KEY=VALUE: \"x\"");
  EXPECT_EQ(lines[1],
            "twconfig: " + settings() + ":3: unknown setting \"x\"; twconfig --list shows the names");
  EXPECT_EQ(lines[99],
            "twconfig: " + settings() + ":101: unknown setting \"x\"; twconfig --list shows the names");
  EXPECT_EQ(lines[100], "twconfig: " + settings() + ": 50 more refused lines not told");
  EXPECT_EQ(dir_.ReadConfig(), before);
}

// A named pipe is read as any reader reads it: what a script writes into it
// once twconfig has it open is waited for, not taken for an empty file.
TEST_F(SetFrom, ANamedPipeWaitsForItsWriter) {
  dir_.WriteConfig(DefaultFileWith({}));
  const std::string pipe = dir_.path() + "/node.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const CliRun run = RunTwconfig(
      {"-c", "\"$0\" --set-from \"$1\" \"$2\" & printf 'paging.page-duration=5\\n' >\"$1\"; wait $!",
       TW_CONFIG_PROGRAM, pipe, cfg()},
      ScriptEnvironment(), dir_.path(), "/bin/sh");
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{8, "5"}}, 100));
}

TEST_F(SetFrom, AnEmptyFileChangesNothing) {
  const std::string before = DefaultFileWith({});
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());
  WriteFile(settings(), "# nothing yet\n\n");
  const CliRun run = Run({"--set-from", settings(), cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(StampOf(cfg()), stamp);
}

}  // namespace
}  // namespace tw::cli
