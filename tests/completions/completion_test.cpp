// bash, zsh and fish completing partial twconfig command lines in the tree
// `cmake --install` made: keys for --get, --set and --reset, the words of a
// switch and the colours after a key's '=', every option of --help, files
// for --set-from and PATH. Each shell runs its own completion machinery (see
// the drivers beside this file), so a script a shell cannot load, or loads
// from the wrong place, fails here.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "config/field_table.h"
#include "config/setting_keys.h"
#include "run_twconfig.h"

namespace tw::cli {
namespace {

namespace fs = std::filesystem;
using Words = std::set<std::string>;

struct Shell {
  const char* name;
  const char* program;
  const char* driver;
  // Offers the whole word; bash and zsh offer what follows its last '=',
  // which is all that readline and zle replace.
  bool whole_word;
};
void PrintTo(const Shell& shell, std::ostream* os) { *os << shell.name; }

const Shell kShells[] = {
    {"Bash", "/bin/bash", "bash_complete.sh", false},
    {"Zsh", "/usr/bin/zsh", "zsh_complete.zsh", false},
    {"Fish", "/bin/sh", "fish_complete.sh", true},
};

Words KeysBeginning(const std::string& start) {
  Words keys;
  for (const FieldInfo& field : AllFields()) {
    if (!field.key.empty() && FieldOfSettingKey(field.key) == &field && field.key.rfind(start, 0) == 0) {
      keys.insert(std::string(field.key));
    }
  }
  return keys;
}

// The long options `twconfig --help` shows.
Words OptionsOfHelp() {
  const CliRun help = RunTwconfig({"--help"});
  Words options;
  const std::regex option("(^|[ [|])(--[a-z]([a-z-]*[a-z])?)");
  for (std::sregex_iterator at(help.out.begin(), help.out.end(), option), end; at != end; ++at) {
    options.insert((*at)[2]);
  }
  return options;
}

// The same with -h, which twconfig takes for --help.
Words OptionsAndShortHelp() {
  Words options = OptionsOfHelp();
  options.insert("-h");
  return options;
}

// What a shell offers, in its own form, as the same words for every shell:
// the description dropped (fish), what precedes the typed word's last '='
// dropped where the shell offers whole words, and the '=' after a key or the
// '/' after a directory that a shell adds.
Words Offered(const Shell& shell, const std::string& output, const std::string& line) {
  const std::string typed = line.substr(line.rfind(' ') + 1);
  const std::size_t equals = typed.rfind('=');
  const std::string before =
      equals == std::string::npos || !shell.whole_word ? "" : typed.substr(0, equals + 1);
  Words words;
  for (std::string word : Lines(output)) {
    word = word.substr(0, word.find('\t'));
    if (!before.empty() && word.rfind(before, 0) == 0) word.erase(0, before.size());
    if (!word.empty() && (word.back() == '=' || word.back() == '/')) word.pop_back();
    if (!word.empty()) words.insert(word);
  }
  return words;
}

struct Partial {
  const char* name;
  std::string line;  // the cursor at its end
  Words offered;
};
void PrintTo(const Partial& c, std::ostream* os) { *os << c.name; }

const Words kFiles = {"node.settings", "node1", "other.txt"};

const Partial kPartials[] = {
    {"GetAPagingKey", "twconfig --get pag", KeysBeginning("pag")},
    {"GetAKeyAfterItsEqualsSign", "twconfig --get=paging.page-t", KeysBeginning("paging.page-t")},
    {"ResetAUserSlot",
     "twconfig --reset general.quiet-user-1",
     {"general.quiet-user-1", "general.quiet-user-10"}},
    {"SetAKey", "twconfig --set toggles.post-net", {"toggles.post-netmails"}},
    {"TheReservedLinesButNotTheMarker", "twconfig --set reserved.", KeysBeginning("reserved.")},
    {"SetASwitch", "twconfig --set toggles.post-netmails=", {"YES", "NO"}},
    {"SetASwitchAfterTheOptionsEqualsSign", "twconfig --set=toggles.cap-lamp=O", {"ON", "OFF"}},
    {"SetAColour", "twconfig --set toggles.chat-color-user=1", {"1", "10", "11", "12", "13", "14", "15"}},
    {"FreeTextHasNoWords", "twconfig --set paging.sysop-name=", {}},
    {"OptionsBeginningAlike", "twconfig --se", {"--set", "--set-from"}},
    {"EveryOptionOfHelp", "twconfig --", OptionsOfHelp()},
    {"EveryOptionAndTheShortOne", "twconfig -", OptionsAndShortHelp()},
    {"SettingsFileOrStandardInput", "twconfig --set-from ", {"-", "node.settings", "node1", "other.txt"}},
    {"SettingsFileByName", "twconfig --set-from nod", {"node.settings", "node1"}},
    {"ThePath", "twconfig --list nod", {"node.settings", "node1"}},
};

class Completion : public CliTest, public testing::WithParamInterface<std::tuple<Shell, Partial>> {};

TEST_P(Completion, OffersWhatTheCommandTakesThere) {
  const auto& [shell, partial] = GetParam();
  std::ofstream(dir_.path() + "/node.settings") << "paging.page-duration=5\n";
  std::ofstream(dir_.path() + "/other.txt") << "\n";
  fs::create_directory(dir_.path() + "/node1");

  const CliRun run =
      RunTwconfig({std::string(TW_COMPLETION_DRIVERS) + "/" + shell.driver, TW_INSTALLED_TREE, partial.line},
                  ScriptEnvironment(), dir_.path(), shell.program);
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Offered(shell, run.out, partial.line), partial.offered) << testing::PrintToString(run);
}

INSTANTIATE_TEST_SUITE_P(PartialLines, Completion,
                         testing::Combine(testing::ValuesIn(kShells), testing::ValuesIn(kPartials)),
                         [](const testing::TestParamInfo<std::tuple<Shell, Partial>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// fish shows each key's label in the menus as its description, for --get as
// for --set, and offers a colour's numbers in their order, not as text sorts
// them (1 10 11 ... 2).
TEST_F(CliTest, FishDescribesKeysByTheirLabelAndKeepsTheColoursInOrder) {
  const auto complete = [&](const std::string& line) {
    const CliRun run =
        RunTwconfig({std::string(TW_COMPLETION_DRIVERS) + "/fish_complete.sh", TW_INSTALLED_TREE, line},
                    ScriptEnvironment(), dir_.path(), "/bin/sh");
    EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
    return Lines(run.out);
  };
  EXPECT_EQ(complete("twconfig --get paging.page-du"),
            std::vector<std::string>{"paging.page-duration\tPage-Duration (sec)"});
  EXPECT_EQ(complete("twconfig --set paging.silent-b"),
            std::vector<std::string>{"paging.silent-bell=\tSilent Bell"});
  EXPECT_EQ(complete("twconfig --explain general.quiet-user-10"),
            std::vector<std::string>{"general.quiet-user-10\tQuite User #10"});
  std::vector<std::string> colours;
  for (const std::string& line : complete("twconfig --set toggles.chat-color-user="))
    colours.push_back(line.substr(0, line.find('\t')));
  std::vector<std::string> expected;
  for (int colour = 1; colour <= 15; ++colour)
    expected.push_back("toggles.chat-color-user=" + std::to_string(colour));
  EXPECT_EQ(colours, expected);
}

// The expectations computed above are the real lists, not empty ones.
TEST(CompletionWords, TheTablesOwnCountsStandBehindTheCases) {
  EXPECT_EQ(KeysBeginning("").size(), 99u);
  EXPECT_EQ(KeysBeginning("pag").size(), 17u);
  EXPECT_EQ(OptionsOfHelp().size(), 14u);
}

}  // namespace
}  // namespace tw::cli
