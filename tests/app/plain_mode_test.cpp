// twconfig --plain, by whole runs: each transcript in plain_transcripts/
// holds what the SysOp reads, with the answers typed as lines beginning with
// ">" (">" alone is an empty answer); the run must say exactly that, byte for
// byte, and leave the file as the menus would. The line mode's output holds no
// byte below 32 but its line ends, and the same edits made through the menus
// and through the lines save the same bytes.
#include "app/plain_mode.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "config/setting_description.h"
#include "platform/cp437.h"
#include "platform/paths.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/meanwhile_files.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Answers from a script, and everything said and answered as one transcript.
class ScriptLines : public LineIo {
 public:
  explicit ScriptLines(std::deque<std::string> answers) : answers_(std::move(answers)) {}

  std::optional<std::string> ReadLine() override {
    if (answers_.empty()) return std::nullopt;
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    transcript_ += answer.empty() ? ">\n" : "> " + answer + "\n";
    return answer;
  }
  void WriteLine(const std::string& text) override {
    transcript_ += text + "\n";
    said_ += text + "\n";
  }

  const std::string& transcript() const { return transcript_; }
  const std::string& said() const { return said_; }  // the output alone

 private:
  std::deque<std::string> answers_;
  std::string transcript_;
  std::string said_;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The answers of a transcript: its lines beginning with ">".
std::deque<std::string> AnswersOf(const std::string& transcript) {
  std::deque<std::string> answers;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(">", 0) != 0) continue;
    answers.push_back(line.size() > 2 ? line.substr(2) : "");
  }
  return answers;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// The default file's lines with some replaced (line n is entry n), as saving writes them.
std::string DefaultsWith(const std::map<int, std::string>& lines, std::size_t count = 102) {
  std::vector<std::string> all = DefaultLines();
  all.resize(count);
  for (const auto& [line, text] : lines) all.at(static_cast<std::size_t>(line - 1)) = text;
  return JoinLines(all);
}

class PlainModeTest : public ::testing::Test {
 protected:
  // Runs the line mode on the test's directory with these answers.
  int Run(std::deque<std::string> answers, bool utf8 = true) {
    lines_ = std::make_unique<ScriptLines>(std::move(answers));
    const auto no_variable = [](const char*) -> const char* { return nullptr; };
    PlainSystem system{*lines_, files_, no_variable, SystemProcesses(), [] { return std::tm{}; }, utf8};
    return RunPlainMode(system, ConfigLocation{dir_.path(), "TWINTALK.CFG"});
  }

  // Runs the transcript of that name and checks that the run says exactly
  // what it says; the status.
  int RunTranscript(const std::string& name) {
    const std::string expected = ReadText(std::string(TW_PLAIN_TRANSCRIPTS) + "/" + name + ".txt");
    EXPECT_FALSE(expected.empty()) << name;
    const int status = Run(AnswersOf(expected));
    // The transcripts write the file's path as this system joins it on Unix.
    const std::string said =
        Replaced(lines_->transcript(), JoinPath(dir_.path(), "TWINTALK.CFG"), "{DIR}/TWINTALK.CFG");
    EXPECT_EQ(Replaced(said, dir_.path(), "{DIR}"), expected) << name;
    ExpectPlainBytes(lines_->said());
    return status;
  }

  static void ExpectPlainBytes(const std::string& said) {
    for (const char c : said) {
      const auto code = static_cast<unsigned char>(c);
      ASSERT_TRUE(code >= 32 || c == '\n') << "code " << int{code} << " in:\n" << said;
    }
  }

  void Meanwhile(std::function<void()> act) { files_.before_saves.push_back(std::move(act)); }
  // Another twconfig's save: a new file in the old one's place.
  void SavedElsewhere(const std::map<int, std::string>& lines) {
    Meanwhile([this, lines] {
      std::ofstream(dir_.config_path() + ".new", std::ios::binary) << DefaultsWith(lines, 100);
      fs::rename(dir_.config_path() + ".new", dir_.config_path());
    });
  }

  ConfigDir dir_;
  MeanwhileFiles files_;
  std::unique_ptr<ScriptLines> lines_;
};

TEST_F(PlainModeTest, EditsEveryKindOfItemWithTheMenusRulesAndSaves) {
  dir_.WriteConfig(JoinLines(DefaultLines()));
  EXPECT_EQ(RunTranscript("edit_each_kind"), 0);
  EXPECT_EQ(dir_.ReadConfig(), DefaultsWith({{1, "D:\\BBS\\DOOR.SYS"},
                                             {2, "Nightcrawler"},
                                             {7, "7"},
                                             {8, "23"},
                                             {10, "12"},
                                             {11, "00:00-00:00"},
                                             {18, "SECRET"},
                                             {19, "Y"},
                                             {31, "  Why?  "},
                                             {52, "OFF"},
                                             {81, "YES"},
                                             {82, "220"},
                                             {86, "X:\\NOWHERE"},
                                             {89, "1:234/56.0"}},
                                            100));
}

TEST_F(PlainModeTest, UserListsFreeASlotAsTheMenusDoAndThePasswordIsStoredInUpperCase) {
  dir_.WriteConfig(JoinLines(DefaultLines()));
  EXPECT_EQ(RunTranscript("user_list_password_information"), 0);
  EXPECT_EQ(dir_.ReadConfig(), DefaultsWith({{22, "Ann"}, {39, "OFF"}, {41, "Joe Caller"}}, 100));
}

TEST_F(PlainModeTest, ExitWithoutSaveAnsweredNoLeavesTheFileAsItWas) {
  const std::string before = JoinLines(DefaultLines());
  dir_.WriteConfig(before);
  EXPECT_EQ(RunTranscript("exit_without_save_no"), 0);
  EXPECT_EQ(dir_.ReadConfig(), before);
}

TEST_F(PlainModeTest, AChangeMadeMeanwhileIsMergedIn) {
  dir_.WriteConfig(JoinLines(DefaultLines()));
  SavedElsewhere({{8, "10"}});
  EXPECT_EQ(RunTranscript("merge_meanwhile"), 0);
  EXPECT_EQ(dir_.ReadConfig(), DefaultsWith({{2, "Nightcrawler"}, {8, "10"}}, 100));
}

TEST_F(PlainModeTest, AConflictIsChosenWithBothWholeValuesOrLeftForTheMenus) {
  dir_.WriteConfig(JoinLines(DefaultLines()));
  SavedElsewhere({{2, "Their Name, given in full"}, {3, "Both"}});
  EXPECT_EQ(RunTranscript("conflict"), 0);
  EXPECT_EQ(dir_.ReadConfig(), DefaultsWith({{2, "Their Name, given in full"}, {3, "Mine"}}, 100));
}

TEST_F(PlainModeTest, TheEndOfInputLeavesWithoutSaving) {
  const std::string before = JoinLines(DefaultLines());
  dir_.WriteConfig(before);
  EXPECT_EQ(RunTranscript("end_of_input"), 1);
  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_TRUE(FilesIn(dir_.path()) == std::vector<std::string>{"TWINTALK.CFG"}) << "our open mark is gone";
}

TEST_F(PlainModeTest, WithoutAFileTheNewFileDialogIsAQuestion) {
  EXPECT_EQ(RunTranscript("new_file"), 0);
  EXPECT_EQ(dir_.ReadConfig(), JoinLines(DefaultLines()));
}

#ifndef _WIN32  // wine makes no symbolic links
// A yes through a link to nowhere would create a file nobody meant: refused
// before the question, in the words of --init, and nothing is made.
TEST_F(PlainModeTest, NoNewFileThroughALinkThatLeadsNowhere) {
  fs::create_symlink("../victim/created", dir_.config_path());
  EXPECT_EQ(Run({"y", "y"}), 1);
  EXPECT_EQ(lines_->said(), "twconfig: " + dir_.config_path() +
                                " is a link to ../victim/created, which does not exist; --init --force "
                                "creates it\n");
  EXPECT_FALSE(fs::exists(fs::path(dir_.path()).parent_path() / "victim"));
  EXPECT_TRUE(fs::is_symlink(dir_.config_path()));
}
#endif

TEST_F(PlainModeTest, AQuestionMarkPrintsTheSettingsDescription) {
  dir_.WriteConfig(JoinLines(DefaultLines()));
  EXPECT_EQ(Run({"4", "?6", "6", "?", "b", "b", "b"}), 0);
  std::string description;
  for (const std::string& line : DescriptionLines(DescribeSetting(Field(8)))) {
    description += cp437::ToUtf8(line) + "\n";
  }
  const std::string& said = lines_->said();
  const std::size_t first = said.find(description);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(
      said.find("New value? (at most 2 characters, Enter keeps it, b back, ? explains)\n" + description),
      std::string::npos)
      << said;
}

// A hand-edited file may hold any code in a value: said as \xHH, never sent.
TEST_F(PlainModeTest, ControlCodesInAValueNeverReachTheTerminal) {
  std::vector<std::string> lines = DefaultLines();
  lines[30] =
      "Hi\x1b]0;owned\x07 \x1b[2J\x9b"
      "31m";
  dir_.WriteConfig(JoinLines(lines));
  for (const bool utf8 : {true, false}) {
    EXPECT_EQ(Run({"6", "1", "b", "b", "b"}, utf8), 0);
    ExpectPlainBytes(lines_->said());
    EXPECT_NE(lines_->said().find("1 Page-Reason: "), std::string::npos);
  }
}

// The same edits through the menus' keys and through lines.
TEST_F(PlainModeTest, TheMenusAndTheLinesSaveTheSameBytes) {
  const std::string before = JoinLines(DefaultLines());
  ConfigDir menus_dir;
  menus_dir.WriteConfig(before);
  HeadlessMachine machine(menus_dir.executable());
  const std::string right = key::kRight, left = key::kLeft, down = key::kDown, enter = key::kEnter;
  std::vector<std::string> keys = Times(3, right);  // Paging
  keys.push_back(enter);
  keys = Then(keys, Retype(9, "Nightcrawler"));
  keys = Then(keys, Times(5, down));
  keys.push_back(enter);
  keys = Then(keys, Retype(2, "24"));
  keys.push_back(left);  // Toggles
  keys.push_back(down);
  keys.push_back(enter);
  keys = Then(keys, Times(4, down));
  keys = Then(keys, Times(3, enter));  // 9 to 12
  keys.push_back(left);                // Paths
  keys.push_back(enter);
  keys = Then(keys, Retype(21, "d:\\bbs"));
  keys.push_back(left);  // General
  keys.push_back(down);
  keys.push_back(enter);  // the quiet users, slot 1
  keys.push_back(enter);
  keys = Then(keys, Retype(0, "Joe"));
  keys.push_back(key::kEsc);
  keys = Then(keys, Times(3, down));
  keys.push_back(enter);  // the password box
  keys.push_back(enter);
  keys = Then(keys, Retype(4, "off"));
  keys.push_back(down);
  keys.push_back(enter);  // Save & Exit
  for (const std::string& k : keys) machine.Type(k);
  const RunResult menus = RunHeadless(machine);
  ASSERT_TRUE(menus.end.has_value());
  EXPECT_EQ(menus.end->status, 0);

  dir_.WriteConfig(before);
  EXPECT_EQ(Run({"4", "1", "Nightcrawler", "6", "24", "b", "3", "2",   "6", "12", "b",
                 "2", "1", "d:\\bbs",      "b", "1",  "2", "1", "Joe", "b", "4",  "off",
                 "5"}),
            0);
  EXPECT_NE(dir_.ReadConfig(), before);
  EXPECT_EQ(dir_.ReadConfig(), menus_dir.ReadConfig());
}

}  // namespace
}  // namespace tw::test
