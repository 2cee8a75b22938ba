// --init writes a new file with the defaults for its owner only; over an
// existing file only with --force.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

struct InitCase {
  const char* name;
  std::string path;  // relative to the directory; "" is the directory itself
};
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

class Init : public CliTest, public testing::WithParamInterface<InitCase> {};

TEST_P(Init, WritesTheDefaultsForItsOwnerOnly) {
  const InitCase& c = GetParam();
  const std::string path = c.path.empty() ? dir_.path() : dir_.path() + "/" + c.path;
  const std::string file = c.path.empty() ? cfg() : path;
  const CliRun run = Run({"--init", path});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(ReadFile(file), test::JoinLines(test::DefaultLines()));
  const std::string bytes = ReadFile(file);
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 102u);
  EXPECT_EQ(test::ModeOf(file), 0600u);
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{c.path.empty() ? "TWINTALK.CFG" : c.path});
}

INSTANTIATE_TEST_SUITE_P(FileOrDirectory, Init,
                         testing::Values(InitCase{"Directory", ""},
                                         InitCase{"FileUnderAnotherName", "node2.cfg"},
                                         InitCase{"FileNameInCapitals", "NODE3.CFG"},
                                         InitCase{"FileNameInMixedCase", "Node4.Cfg"}),
                         [](const testing::TestParamInfo<InitCase>& info) {
                           return std::string(info.param.name);
                         });

// A PATH that does not exist is a directory yet to be made, unless it is
// named as a configuration file: no file of that name is created.
TEST_F(CliTest, InitRefusesAMissingPathNotNamedAsAFile) {
  for (const std::string name : {"node1", "node1.cfg.old", "cfg", "TWINTALK"}) {
    const std::string path = dir_.path() + "/" + name;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--init", path}, std::vector<std::string>{"--init", "--force", path}}) {
      const CliRun run = Run(args);
      EXPECT_EQ(run.status, 2) << testing::PrintToString(run);
      EXPECT_EQ(run.err, "twconfig: " + path +
                             " does not exist: for its TWINTALK.CFG make the directory first (mkdir -p " +
                             path + "); a file of another name must end in .CFG\n");
      EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{});
    }
  }
  // A file that is there, whatever its name, is the file meant.
  WriteFile(dir_.path() + "/node1", "old");
  const CliRun existing = Run({"--init", "--force", dir_.path() + "/node1"});
  EXPECT_EQ(existing.status, 0) << testing::PrintToString(existing);
  EXPECT_EQ(ReadFile(dir_.path() + "/node1"), test::JoinLines(test::DefaultLines()));
}

TEST_F(CliTest, InitForceReplacesAnExistingFile) {
  dir_.WriteConfig(DefaultFileWith({{2, "Sysop Sam"}}, 100));
  ::chmod(cfg().c_str(), 0644);
  const CliRun run = Run({"--init", "--force", cfg()});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), test::JoinLines(test::DefaultLines()));
  EXPECT_EQ(test::ModeOf(cfg()), 0600u);
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

// A link that leads nowhere is named with its target, where --force would
// create the new file (the menus refuse it in the same words).
TEST_F(CliTest, InitRefusesALinkToNowhereNamingItsTarget) {
  const std::string door = dir_.path() + "/door", victim = dir_.path() + "/victim";
  std::filesystem::create_directory(door);
  std::filesystem::create_directory(victim);
  std::filesystem::create_symlink("../victim/created", door + "/TWINTALK.CFG");
  const CliRun refused = Run({"--init", door});
  EXPECT_EQ(refused.status, 2) << testing::PrintToString(refused);
  EXPECT_EQ(refused.err, "twconfig: " + door +
                             "/TWINTALK.CFG is a link to ../victim/created, which does not exist; --init "
                             "--force creates it\n");
  EXPECT_EQ(test::FilesIn(victim), std::vector<std::string>{});

  const CliRun forced = Run({"--init", "--force", door});
  ASSERT_EQ(forced.status, 0) << testing::PrintToString(forced);
  EXPECT_TRUE(std::filesystem::is_symlink(door + "/TWINTALK.CFG"));
  EXPECT_EQ(ReadFile(victim + "/created"), test::JoinLines(test::DefaultLines()));
}

}  // namespace
}  // namespace tw::cli
