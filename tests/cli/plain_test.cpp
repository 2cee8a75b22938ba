// twconfig --plain on the real binary, its answers through a pipe as a
// script or a serial line gives them: the edits saved with the menus' rules,
// values read and said in the locale's character set, nothing but plain lines
// out; and without TERM the menus come as lines by themselves.
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

class PlainTest : public CliTest {
 protected:
  // `printf ANSWERS | twconfig ARGS...`, as a shell runs it.
  CliRun Answer(const std::string& answers, const std::vector<std::string>& args,
                const Environment& env) const {
    WriteFile(dir_.path() + "/answers", answers);
    // $0 the answers, $1 the program, then the arguments.
    std::vector<std::string> command{"-c",
                                     "answers=$0; program=$1; shift; cat \"$answers\" | \"$program\" \"$@\"",
                                     dir_.path() + "/answers", TW_CONFIG_PROGRAM};
    command.insert(command.end(), args.begin(), args.end());
    return RunTwconfig(command, env, dir_.path(), "/bin/sh");
  }

  static bool PlainLines(const std::string& text) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 32 && c != '\n') return false;
    }
    return true;
  }
};

TEST_F(PlainTest, AnswersThroughAPipeAreSavedWithTheMenusRulesInTheFilesCodePage) {
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun run = Answer("4\n6\n24\n1\nGr\u00fc\u00dfe\nb\n1\n5\n", {"--plain", cfg()}, Utf8Environment());
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\nabove 23: stored 23\n6 Page-Duration (sec): 23\n"), std::string::npos)
      << testing::PrintToString(run);
  EXPECT_NE(run.out.find("\n1 SysOp's Name: Gr\u00fc\u00dfe\n"), std::string::npos)
      << testing::PrintToString(run);
  EXPECT_TRUE(run.out.ends_with("saving changes ...\nExiting ...\n")) << testing::PrintToString(run);
  EXPECT_TRUE(PlainLines(run.out)) << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{2,
                                                 "Gr\x81\xE1"
                                                 "e"}},
                                               100));
}

TEST_F(PlainTest, WithoutTermTheMenusComeAsLinesAndSaySoFirst) {
  dir_.WriteConfig(DefaultFileWith({}));
  const std::string before = dir_.ReadConfig();
  const CliRun run = Answer("b\n", {cfg()}, ScriptEnvironment());
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_TRUE(
      run.out.starts_with("twconfig: TERM is not set, so the menus come as lines (twconfig --plain).\n"
                          "reading configuration-file ... " +
                          cfg() + "\nMenu: 1 General,"))
      << testing::PrintToString(run);
  EXPECT_TRUE(run.out.ends_with("Exiting ...\n")) << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), before);
}

TEST_F(PlainTest, TheEndOfTheAnswersLosesTheChangesAndSaysSo) {
  dir_.WriteConfig(DefaultFileWith({}));
  const std::string before = dir_.ReadConfig();
  const CliRun run = Answer("4\n1\nSomebody", {"--plain", cfg()}, ScriptEnvironment());
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  EXPECT_TRUE(
      run.out.ends_with("1 SysOp's Name: Somebody\nPaging: item? (1-17, Enter lists them, b back, ? keys)\n"
                        "End of input: leaving without saving; the changes are lost.\n"))
      << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), before);
}

}  // namespace
}  // namespace tw::cli
