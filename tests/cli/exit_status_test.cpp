// The exit status a script branches on: 0 done, 1 a setting refused or an
// error found (see the other tests), 2 wrong usage or a file that cannot be
// used. Usage errors and unusable files leave the file alone.
#include <regex>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

// What stands in the scratch directory before the run. With kNone the directory stays empty, and
// the test then also requires that the run creates nothing in it.
enum class File { kNone, kDefault, kShort, kWrongMarker };

// One command line and what it must bring about. For status 0 the message is not looked at, so
// those rows leave it empty; the test asks for some text on stdout and an empty stderr instead.
struct StatusCase {
  const char* name;
  File file;
  // The mark is replaced wherever it stands in an argument, so "@.nosuch" names a path beside the
  // config file that does not exist.
  std::vector<std::string> args;  // "@" stands for the file's path
  int status;
  // Without the star, stderr must be exactly this text and one newline.
  std::string message;  // stderr, "@" for the path; a trailing "*" matches the rest
};
// GoogleTest finds this through the type's namespace and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Replaces every "@" in its own copy of the text. The search starts from the beginning again after
// each replacement and ends when none is left, so the path must not contain an "@" itself.
std::string WithPath(std::string text, const std::string& path) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, path);
  return text;
}

// The bytes the file holds before the run, which the test later compares with what is left. For
// kNone the empty string is only a placeholder that is not written.
std::string FileBytes(File file) {
  switch (file) {
    case File::kNone: return "";
    case File::kDefault: return DefaultFileWith({});
    case File::kShort: return DefaultFileWith({}, 60);
    case File::kWrongMarker: return DefaultFileWith({{100, "X"}});
  }
  // Each enumerator returns inside the switch; this only gives the function a value on the path
  // after it. Without a default label, compilers can warn when a new enumerator has no case.
  return "";
}

class ExitStatus : public CliTest, public testing::WithParamInterface<StatusCase> {};

// Sets up the file, runs the program once, then checks the status, both output streams and the
// directory. The last part applies to successful and failing runs alike: none of these command
// lines may change, add or remove a file.
TEST_P(ExitStatus, TellsWhatHappened) {
  const StatusCase& c = GetParam();
  const std::string before = FileBytes(c.file);
  // Writing an empty file for kNone would test something else: the file has to be missing
  // altogether.
  if (c.file != File::kNone) dir_.WriteConfig(before);
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(WithPath(arg, cfg()));

  const CliRun run = Run(args);
  EXPECT_EQ(run.status, c.status) << testing::PrintToString(run);
  if (c.status == 0) {
    EXPECT_NE(run.out, "");
    EXPECT_EQ(run.err, "");
  } else {
    // A failing run keeps stdout empty, so a script that captures the output does not take an
    // error text for a value.
    EXPECT_EQ(run.out, "") << testing::PrintToString(run);
    const std::string message = WithPath(c.message, cfg());
    // For a message such as "twconfig: @*" the path is already filled in here; the star is cut off
    // and the rest must be the beginning of stderr. The check for an empty message comes first
    // because back() needs at least one character.
    if (!message.empty() && message.back() == '*') {
      const std::string start = message.substr(0, message.size() - 1);
      EXPECT_EQ(run.err.rfind(start, 0), 0u) << "wanted: " << start << "\n" << testing::PrintToString(run);
      // Holds for each line of stderr, so a second line of a longer message needs the prefix too.
      for (const std::string& line : Lines(run.err)) EXPECT_EQ(line.rfind("twconfig: ", 0), 0u) << line;
    } else {
      EXPECT_EQ(run.err, message + "\n");
    }
  }
  if (c.file == File::kNone) {
    EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{});
  } else {
    EXPECT_EQ(dir_.ReadConfig(), before);
    // Comparing the whole listing also catches a temporary or backup file left beside the config.
    EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});
  }
}

// The case's name becomes the end of the test's name, as in
// EveryMode/ExitStatus.TellsWhatHappened/Help, so it must be unique and made of letters and
// digits. GetWithoutKey, ResetWithoutKey and SetFromWithoutFile give no path, because the option
// would take it as its own argument.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, ExitStatus,
    testing::Values(
        StatusCase{"Help", File::kNone, {"--help"}, 0, ""},
        StatusCase{"Version", File::kNone, {"--version"}, 0, ""},
        StatusCase{"ListOnADefaultFile", File::kDefault, {"--list", "@"}, 0, ""},
        StatusCase{
            "UnknownKeyWithTheNearest",
            File::kDefault,
            {"--get", "paging.page-duraton", "@"},
            2,
            "twconfig: unknown setting \"paging.page-duraton\"; did you mean \"paging.page-duration\"?"},
        StatusCase{"UnknownKeyInASet",
                   File::kDefault,
                   {"--set", "toggle.cap-lamp=ON", "@"},
                   2,
                   "twconfig: unknown setting \"toggle.cap-lamp\"; did you mean \"toggles.cap-lamp\"?"},
        StatusCase{"LayoutMarkerLineIsNoKey",
                   File::kDefault,
                   {"--get", "100", "@"},
                   2,
                   "twconfig: unknown setting \"100\"; the settings are lines 1-99"},
        StatusCase{"LineOfANewFilesBlankIsNoKey",
                   File::kDefault,
                   {"--get", "101", "@"},
                   2,
                   "twconfig: unknown setting \"101\"; the settings are lines 1-99"},
        StatusCase{"LineZeroIsNoKey",
                   File::kDefault,
                   {"--set", "0=5", "@"},
                   2,
                   "twconfig: unknown setting \"0\"; the settings are lines 1-99"},
        StatusCase{"UnknownKeyWithNothingNear",
                   File::kDefault,
                   {"--get", "nosuch.key", "@"},
                   2,
                   "twconfig: unknown setting \"nosuch.key\"; twconfig --list shows the names"},
        StatusCase{"EmptyKey",
                   File::kDefault,
                   {"--set", "=5", "@"},
                   2,
                   "twconfig: unknown setting \"\"; twconfig --list shows the names"},
        StatusCase{"GetMixedWithSet", File::kDefault, {"--get", "8", "--set", "8=5", "@"}, 2, "twconfig: *"},
        StatusCase{"ListMixedWithCheck", File::kDefault, {"--list", "--check", "@"}, 2, "twconfig: *"},
        StatusCase{"ForceWithoutInit", File::kDefault, {"--set", "8=5", "--force", "@"}, 2, "twconfig: *"},
        StatusCase{"TwoPaths", File::kDefault, {"--list", "@", "@"}, 2, "twconfig: *"},
        StatusCase{"UnknownOption", File::kDefault, {"--lsit", "@"}, 2, "twconfig: *"},
        StatusCase{"GetWithoutKey", File::kDefault, {"--get"}, 2, "twconfig: *"},
        StatusCase{
            "SetWithoutValue", File::kDefault, {"--set", "paging.page-duration", "@"}, 2, "twconfig: *"},
        StatusCase{"ChangedWithoutList",
                   File::kDefault,
                   {"--get", "8", "--changed", "@"},
                   2,
                   "twconfig: --changed goes with --list; try twconfig --help"},
        StatusCase{
            "ResetMixedWithSet", File::kDefault, {"--reset", "8", "--set", "8=5", "@"}, 2, "twconfig: *"},
        StatusCase{
            "SetFromMixedWithList", File::kDefault, {"--list", "--set-from", "-", "@"}, 2, "twconfig: *"},
        StatusCase{"ResetWithoutKey", File::kDefault, {"--reset"}, 2, "twconfig: *"},
        StatusCase{"SetFromWithoutFile", File::kDefault, {"--set-from"}, 2, "twconfig: *"},
        StatusCase{"SetFromTwice",
                   File::kDefault,
                   {"--set-from", "a", "--set-from=b", "@"},
                   2,
                   "twconfig: --set-from may be given once; try twconfig --help"},
        StatusCase{
            "UnknownKeyInAReset",
            File::kDefault,
            {"--reset", "paging.page-duraton", "@"},
            2,
            "twconfig: unknown setting \"paging.page-duraton\"; did you mean \"paging.page-duration\"?"},
        StatusCase{"SetFromAMissingSettingsFile",
                   File::kDefault,
                   {"--set-from", "@.nosuch", "@"},
                   2,
                   "twconfig: @.nosuch: cannot be read: No such file or directory"},
        StatusCase{"SetFromADirectory",
                   File::kDefault,
                   {"--set-from", ".", "@"},
                   2,
                   "twconfig: .: cannot be read: Is a directory"},
        StatusCase{"ResetOnAMissingFileCreatesNone", File::kNone, {"--reset", "8", "@"}, 2, "twconfig: @*"},
        StatusCase{"GetOnAMissingFile", File::kNone, {"--get", "8", "@"}, 2, "twconfig: @*"},
        StatusCase{"SetOnAMissingFileCreatesNone", File::kNone, {"--set", "8=5", "@"}, 2, "twconfig: @*"},
        StatusCase{"CheckOnAMissingFile", File::kNone, {"--check", "@"}, 2, "twconfig: @*"},
        StatusCase{"InitOverAnExistingFile",
                   File::kDefault,
                   {"--init", "@"},
                   2,
                   "twconfig: @ exists; --force replaces it"},
        StatusCase{"ShortFileForGet", File::kShort, {"--get", "8", "@"}, 2, "twconfig: *"},
        StatusCase{"ShortFileForSet", File::kShort, {"--set", "8=5", "@"}, 2, "twconfig: *"},
        StatusCase{"WrongMarkerForList", File::kWrongMarker, {"--list", "@"}, 2, "twconfig: *"},
        StatusCase{"WrongMarkerForSet", File::kWrongMarker, {"--set", "8=5", "@"}, 2, "twconfig: *"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The missing file's message carries the system's reason.
TEST_F(CliTest, MissingFileSaysWhy) {
  const CliRun run = Run({"--list", cfg()});
  EXPECT_EQ(run.status, 2);
  // The text is the system's wording for ENOENT. It is searched for anywhere in stderr, so the
  // words around it may change without breaking this test.
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << testing::PrintToString(run);
}

TEST_F(CliTest, VersionIsTheProjectsVersion) {
  // regex_match has to match the whole string: "1.2.3" passes, "1.2" or "1.2.3-rc" does not.
  // ASSERT ends the test here, before a malformed version is compared with the program's output.
  ASSERT_TRUE(std::regex_match(TW_VERSION, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
      << "project(twconfig VERSION ...) gives \"" << TW_VERSION << "\"";
  const CliRun run = Run({"--version"});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  // The door's own name and version, which its screens show, stand beside it.
  EXPECT_EQ(run.out, std::string("twconfig ") + TW_VERSION + " (TWiNTALK v1.00 configuration utility)\n");
}

}  // namespace
}  // namespace tw::cli
