// Which file a run works on: PATH as a file of any name or as a directory;
// without PATH the executable's own directory, or in an installed tree
// (bin/ beside share/doc/twconfig/) the current directory. --help says which.
#include <filesystem>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  std::string file;  // the file's name in the directory
  std::string path;  // PATH within the directory; "" is the directory itself
  bool relative;     // given relative to the current directory, which is the directory
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathArgument : public CliTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathArgument, NamesTheFileWorkedOn) {
  const PathCase& c = GetParam();
  const std::string file = dir_.path() + "/" + c.file;
  WriteFile(file, DefaultFileWith({}));
  const std::string path = c.relative ? (c.path.empty() ? "." : c.path)
                                      : (c.path.empty() ? dir_.path() : dir_.path() + "/" + c.path);

  const CliRun set = Run({"--set", "8=5", path});
  ASSERT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(ReadFile(file), DefaultFileWith({{8, "5"}}, 100));
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{c.file});
  const CliRun get = Run({"--get", "8", path});
  EXPECT_EQ(get.out, "5\n") << testing::PrintToString(get);
}

INSTANTIATE_TEST_SUITE_P(
    FileOrDirectory, PathArgument,
    testing::Values(PathCase{"TheFile", "TWINTALK.CFG", "TWINTALK.CFG", false},
                    PathCase{"FileUnderAnotherName", "door-2.cfg", "door-2.cfg", false},
                    PathCase{"DirectoryHoldingIt", "TWINTALK.CFG", "", false},
                    PathCase{"DirectoryWithATrailingSlash", "TWINTALK.CFG", "./", false},
                    PathCase{"FileRelativeToTheCurrentDirectory", "door-2.cfg", "door-2.cfg", true},
                    PathCase{"CurrentDirectory", "TWINTALK.CFG", "", true}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Without PATH. The program is copied to `program` (under a scratch
// directory, where also "cwd/" holds a file of its own); each candidate
// directory holds a TWINTALK.CFG with another page duration.
struct DefaultCase {
  const char* name;
  std::string program;   // where the copy stands
  bool installed_tree;   // share/doc/twconfig/ beside the copy's directory
  std::string link;      // started through a symbolic link here, when given
  std::string expected;  // the directory whose file is used
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class WithoutPath : public CliTest, public testing::WithParamInterface<DefaultCase> {};

TEST_P(WithoutPath, UsesTheProgramsDirectoryUnlessInstalled) {
  const DefaultCase& c = GetParam();
  const fs::path root = fs::canonical(dir_.path());
  const fs::path program = root / c.program;
  fs::create_directories(program.parent_path());
  fs::copy_file(TW_CONFIG_PROGRAM, program);
  if (c.installed_tree) fs::create_directories(program.parent_path() / "../share/doc/twconfig");
  fs::create_directories(root / "cwd");
  WriteFile(program.parent_path() / "TWINTALK.CFG", DefaultFileWith({{8, "5"}}));
  WriteFile(root / "cwd/TWINTALK.CFG", DefaultFileWith({{8, "7"}}));
  std::string started = program;
  if (!c.link.empty()) {
    fs::create_directories((root / c.link).parent_path());
    fs::create_symlink(program, root / c.link);
    WriteFile((root / c.link).parent_path() / "TWINTALK.CFG", DefaultFileWith({{8, "9"}}));
    started = root / c.link;
  }
  const fs::path expected = root / c.expected;
  const std::string value = c.expected == "cwd" ? "7\n" : "5\n";

  const CliRun get = RunTwconfig({"--get", "8"}, ScriptEnvironment(), root / "cwd", started);
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  EXPECT_EQ(get.out, value) << testing::PrintToString(get);

  const CliRun help = RunTwconfig({"--help"}, ScriptEnvironment(), root / "cwd", started);
  EXPECT_EQ(help.status, 0) << testing::PrintToString(help);
  const std::string line = "\nTWINTALK.CFG without PATH: " + (expected / "TWINTALK.CFG").string() + "\n";
  EXPECT_NE(help.out.find(line), std::string::npos) << "wanted:" << line << testing::PrintToString(help);

  // --set writes that file, and only that one.
  const CliRun set = RunTwconfig({"--set", "8=3"}, ScriptEnvironment(), root / "cwd", started);
  EXPECT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(ReadFile(expected / "TWINTALK.CFG"), DefaultFileWith({{8, "3"}}, 100));
  const fs::path other = c.expected == "cwd" ? program.parent_path() : root / "cwd";
  EXPECT_EQ(ReadFile(other / "TWINTALK.CFG"), DefaultFileWith({{8, c.expected == "cwd" ? "5" : "7"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Installations, WithoutPath,
    testing::Values(DefaultCase{"BesideTheProgram", "door/twconfig", false, "", "door"},
                    DefaultCase{"LinkResolvedToTheProgram", "door/twconfig", false, "links/twconfig", "door"},
                    DefaultCase{"BinWithoutShareDoc", "usr/bin/twconfig", false, "", "usr/bin"},
                    DefaultCase{"InstalledTreeUsesTheCurrentDirectory", "usr/bin/twconfig", true, "", "cwd"}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

// "-" is a PATH like any other name, a file called "-" in the current
// directory; after "--" every argument is a PATH, even one that looks like an
// option, and "--" itself is none.
TEST_F(CliTest, DashAndDoubleDashNameFiles) {
  const struct {
    std::vector<std::string> args;
    std::string file;  // the file in the current directory that --set changes
  } cases[] = {
      {{"--set", "8=5", "-"}, "-"},
      {{"-", "--set", "8=5"}, "-"},
      {{"--set", "8=5", "--", "-"}, "-"},
      {{"--set", "8=5", "--", "--list"}, "--list"},
      {{"--set=8=5", "--", "-x.cfg"}, "-x.cfg"},
  };
  for (const auto& [args, file] : cases) {
    WriteFile(dir_.path() + "/" + file, DefaultFileWith({}));
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << file << testing::PrintToString(run);
    EXPECT_EQ(ReadFile(dir_.path() + "/" + file), DefaultFileWith({{8, "5"}}, 100)) << file;
    EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{file});
    fs::remove(dir_.path() + "/" + file);
  }

  WriteFile(dir_.path() + "/--", DefaultFileWith({{8, "7"}}));
  const CliRun no_path = Run({"--get", "8", "--"});
  EXPECT_EQ(no_path.out.find("7"), std::string::npos) << testing::PrintToString(no_path);
  EXPECT_EQ(no_path.err.find("/--"), std::string::npos) << testing::PrintToString(no_path);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--get", "8", "--", "-", "--"},
                                               std::vector<std::string>{"--", "-", "--set", "8=5"}}) {
    const CliRun two = Run(args);
    EXPECT_EQ(two.status, 2) << testing::PrintToString(two);
    EXPECT_EQ(two.err, "twconfig: only one PATH may be given; try twconfig --help\n");
  }
}

TEST_F(CliTest, HelpShowsTheUsageOfEveryMode) {
  const CliRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Usage:\n", 0), 0u) << testing::PrintToString(run);
  for (const char* usage : {
           "twconfig [PATH]                                 the menus, on PATH\n",
           "twconfig --plain [PATH]                         the menus as plain lines, answers read as "
           "lines\n",
           "twconfig --list [--changed] [PATH]              every setting (or those not at their default),\n",
           "twconfig --get KEY [--get ...] [PATH]           the values, one line each\n",
           "twconfig --set KEY=VALUE [--set ...] [PATH]     change settings, with the menus' rules\n",
           "twconfig --set-from FILE [PATH]                 the KEY=VALUE lines of FILE (- for standard "
           "input),\n",
           "twconfig --reset KEY [--reset ...] [PATH]       put the door's defaults back, as --set would\n",
           "twconfig --explain KEY [--explain ...] [--show-password] [PATH]\n"
           "                                                what a setting is for and takes, and its value\n"
           "                                                (a password as stars; --show-password shows "
           "it)\n",
           "twconfig --check [PATH]                         report what the menus would change or warn "
           "about\n",
           "twconfig --init [--force] [PATH]                write a new file with the defaults (mode 0600)\n",
           "twconfig -h | --help                            this help, and the file used without PATH\n"
           "twconfig --version                              the version\n",
       }) {
    EXPECT_NE(run.out.find(usage), std::string::npos) << usage;
  }
  const std::string built = fs::canonical(TW_CONFIG_PROGRAM).parent_path().string();
  EXPECT_NE(run.out.find("\nTWINTALK.CFG without PATH: " + built + "/TWINTALK.CFG\n"), std::string::npos)
      << testing::PrintToString(run);
}

}  // namespace
}  // namespace tw::cli
