// Leaving the program: change detection, the save question, saving, and a
// save that fails without losing the file or the edits.
#include "screens/leaving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "screens/leaving_fixture.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

TEST_F(LeavingTest, OnlyChangesBeyondLetterCaseCount) {
  struct Case {
    const char* what;
    int entry;
    std::string value;
    bool changed;
  };
  for (const Case& c :
       {Case{"nothing", 0, "", false}, Case{"letter case only", 90, "TOM MILLER", false},
        Case{"changed back", 2, "Night Owl", false}, Case{"a new name", 2, "Night Hawk", true},
        Case{"trailing blank", 31, DefaultLines()[30] + " ", true},
        Case{"text after the marker", 100, "\x01x", true}}) {
    program.config = program.loaded;
    if (c.entry) program.config.Set(c.entry, c.value);
    EXPECT_EQ(ConfigChanged(program.loaded, program.config), c.changed) << c.what;
  }
}

TEST_F(LeavingTest, WithoutChangesEndsAtOnceAndWritesNothing) {
  const auto end = Leave(ExitWithoutSave);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(machine.tones(), 0);
  EXPECT_TRUE(files.calls().empty());
  EXPECT_EQ(dir.ReadConfig(), original);
}

// Enter, Esc and other keys leave the question standing; the next y or n
// decides, so the same keys before it end in a save or in none.
struct AnswerCase {
  const char* name;
  const char* answer;  // nullptr: none typed yet
  bool saved;
  friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }
};

class SaveQuestionTest : public LeavingTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveQuestionTest, AsksAndOnlyYOrNAnswers) {
  const AnswerCase& c = GetParam();
  program.config.Set(2, "Sysop Sam");
  machine.Type(key::kEnter).Type(key::kEsc).Type("x");
  if (c.answer) machine.Type(c.answer);
  const auto end = Leave(ExitWithoutSave);
  EXPECT_EQ(machine.tones(), 34);  // the chirp before the question
  const std::string question = "Save Changes ? (y/n)" + std::string(35, ' ');
  Screen asked;
  asked.page() = machine.frames().front().page;
  EXPECT_EQ(TextAt(asked, 23, 1, 55), question);
  EXPECT_EQ(asked.At(23, 1).attribute, MakeAttribute(15, 1));
  if (!c.answer) {
    ASSERT_FALSE(end) << end->report;
    EXPECT_EQ(TextAt(machine.screen(), 23, 1, 55), question);
    EXPECT_EQ(dir.ReadConfig(), original);
    return;
  }
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  std::vector<std::string> lines = DefaultLines();
  lines.resize(100);
  lines[1] = "Sysop Sam";
  EXPECT_EQ(dir.ReadConfig(), c.saved ? JoinLines(lines) : original);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest,
                         ::testing::Values(AnswerCase{"NoneYet", nullptr, false},
                                           AnswerCase{"No", "n", false}, AnswerCase{"Yes", "y", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTest, YesSavesAHundredLinesWithTheMarkerLineAsLoaded) {
  std::vector<std::string> loaded = DefaultLines();
  loaded[99] = "\x01 kept";
  dir.WriteConfig(JoinLines(loaded));
  program.config.Set(2, "Sysop Sam");
  program.config.Set(100, "\x01 kept");
  program.loaded.Set(100, "\x01 kept");
  machine.Type("Y");
  const auto end = Leave(ExitWithoutSave);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  std::vector<std::string> lines = DefaultLines();
  lines.resize(100);
  lines[1] = "Sysop Sam";
  lines[99] = "\x01 kept";
  EXPECT_EQ(dir.ReadConfig(), JoinLines(lines));
}

TEST_F(LeavingTest, SaveAndExitAlwaysWritesAHundredLines) {
  const auto end = Leave(SaveAndExit);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  std::vector<std::string> lines = DefaultLines();
  lines.resize(100);
  EXPECT_EQ(dir.ReadConfig(), JoinLines(lines));  // the new file had 102 lines
  Screen saving;
  saving.page() = machine.frames().front().page;
  EXPECT_EQ(TextAt(saving, 23, 1, 57), "saving changes ..." + std::string(39, ' '));
}

struct SaveFault {
  const char* name;
  FaultyFileSystem::Fault fault;
  // Not a std::string: GCC 12 then warns wrongly that fault.call may be used
  // uninitialized when it cleans up after a throwing member.
  const char* message;
  friend std::ostream& operator<<(std::ostream& out, const SaveFault& f) { return out << f.name; }
};

class FailedSaveTest : public LeavingTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(FailedSaveTest, KeepsTheOldFileAndTheEditsAndLetsTheSysOpTryAgain) {
  program.config.Set(2, "Sysop Sam");
  const ConfigTable edited = program.config;
  files.Inject(GetParam().fault);
  machine.Type("y").Type(" ");  // answer, then a key to read the message
  const auto end = Leave(ExitWithoutSave);
  ASSERT_FALSE(end) << end->report;

  EXPECT_EQ(dir.ReadConfig(), original);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(program.config, edited);
  EXPECT_EQ(machine.bells(), 1);
  // The reason stood on the message line until the key came, saying that a key goes on.
  Screen reported;
  reported.page() = machine.frames().back().page;
  std::string row =
      std::string(GetParam().message) + ": " + std::strerror(GetParam().fault.error) + " - press a key";
  row.resize(80, ' ');
  EXPECT_EQ(TextAt(reported, 23, 1, 80), row);
  EXPECT_EQ(reported.At(23, 1).attribute, MakeAttribute(15, 1));
  // Back in the General menu, headed for "Save & Exit".
  EXPECT_EQ(program.menu_bar.open_menu(), Menu::kGeneral);
  EXPECT_EQ(program.menu_bar.item(), 5);
  EXPECT_EQ(TextAt(machine.screen(), 8, 3, 23), "  Save & Exit          ");

  // The cause removed, the same action saves.
  files.Inject({"none", 1, 0, true, false});
  machine.Type("y");
  ASSERT_TRUE(Leave(ExitWithoutSave));
  EXPECT_NE(dir.ReadConfig().find("Sysop Sam\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSaveTest,
    ::testing::Values(
        SaveFault{"DiskFull", {"write", 1, ENOSPC, false, false}, "Diskette/Festplatte voll"},
        SaveFault{"CrashBeforeRename", {"rename", 1, EIO, true, false}, "Ein-/Ausgabefehler"},
        SaveFault{"ReadOnlyDisk", {"may_write", 1, EROFS, true, false}, "Diskette ist schreibgesch\x81tzt"},
        SaveFault{"FlushFails", {"flush", 1, EIO, true, false}, "Schreibfehler"},
        SaveFault{"ReadOnlyFile", {"may_write", 1, EACCES, true, false}, "Zugriff verweigert"}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only file stays as it is, also for root (whom the system lets write
// it), and the message row says how to allow the save.
TEST_F(LeavingTest, AReadOnlyFileIsNotWrittenEvenByRoot) {
  ASSERT_EQ(::chmod(dir.config_path().c_str(), 0444), 0);
  program.config.Set(2, "Sysop Sam");
  machine.Type("y").Type(" ");
  ASSERT_FALSE(Leave(ExitWithoutSave));
  EXPECT_EQ(dir.ReadConfig(), original);
  Screen reported;
  reported.page() = machine.frames().back().page;
#ifdef _WIN32
  std::string row = "Zugriff verweigert: read-only file; attrib -r allows saving - press a key";
#else
  std::string row = "Zugriff verweigert: read-only file; chmod u+w allows saving - press a key";
#endif
  row.resize(80, ' ');
  EXPECT_EQ(TextAt(reported, 23, 1, 80), row);

  ASSERT_EQ(::chmod(dir.config_path().c_str(), 0644), 0);
  machine.Type("y");
  ASSERT_TRUE(Leave(ExitWithoutSave));
  EXPECT_NE(dir.ReadConfig().find("Sysop Sam\r\n"), std::string::npos);
}

// A reason too long for the row gives way to the hint at its end.
TEST_F(LeavingTest, ALongReasonIsCutToLeaveRoomForTheHint) {
  program.config.Set(2, "Sysop Sam");
  files.Inject({"write", 1, EILSEQ, true, false});
  machine.Type("y").Type(" ");
  ASSERT_FALSE(Leave(ExitWithoutSave));
  const std::string reason = std::string("Ein-/Ausgabefehler: ") + std::strerror(EILSEQ);
  const std::string hint = " - press a key";
  ASSERT_GT(reason.size() + hint.size(), 80u) << reason;
  Screen reported;
  reported.page() = machine.frames().back().page;
  EXPECT_EQ(TextAt(reported, 23, 1, 80), reason.substr(0, 80 - hint.size()) + hint);
}

TEST(SaveJourneyTest, SaveAndExitFromTheGeneralMenu) {
  ConfigDir dir;
  std::vector<std::string> lines = DefaultLines();
  while (lines.size() < 120) lines.push_back("extra");
  dir.WriteConfig(JoinLines(lines));
  HeadlessMachine machine(dir.executable());
  for (int i = 0; i < 4; ++i) machine.Type(key::kDown);
  machine.Type(key::kEnter);
  const RunResult result = RunHeadless(machine);
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  lines.resize(100);
  EXPECT_EQ(dir.ReadConfig(), JoinLines(lines));
}

}  // namespace
}  // namespace tw::test
