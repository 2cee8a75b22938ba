// Starting without TWINTALK.CFG: the question, the progress box, the new file
// with the defaults read back at once, and the files that cannot be written.
#include "screens/new_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "screens/new_config_fixture.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

TEST_F(NewConfigTest, AsksOverTheBackgroundWithoutTheTitleScreen) {
  machine.Type("n");
  ASSERT_TRUE(Run().end);
  const Frame* asked = FirstFrame(ShowsQuestion);
  ASSERT_TRUE(asked);
  EXPECT_NEAR(asked->time, 0.4, 1e-9);  // only the start-up pause before it
  EXPECT_EQ(
      FramesShowing([](const Screen& s) { return TextAt(s, 23, 1, 26) == "reading configuration-file"; }), 0);

  const Screen screen = ScreenOf(*asked);
  ExpectBox(screen, " Error", 15);
  const std::string not_found = "No Config-File found in " + dir.path();
  EXPECT_EQ(TextAt(screen, 11, 9, static_cast<int>(not_found.size())), not_found);
  EXPECT_EQ(screen.At(11, 9).attribute, MakeAttribute(12, 0));
  EXPECT_EQ(screen.At(11, 8 + static_cast<int>(not_found.size())).attribute, MakeAttribute(12, 0));
  EXPECT_EQ(screen.At(13, 9).attribute, MakeAttribute(15, 0));
  EXPECT_EQ(screen.At(13, 32).attribute, MakeAttribute(15, 0));
  for (int row : {10, 12, 14}) EXPECT_EQ(TextAt(screen, row, 7, 67), std::string(67, ' ')) << row;
  ExpectBackgroundAround(screen, 15);
}

struct AnswerCase {
  const char* name;
  std::string answer;
  bool creates;
  friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }
};

class AnswerTest : public NewConfigTest, public ::testing::WithParamInterface<AnswerCase> {};

// Keys that are no answer come at 1-5 s; only the answer at 6 s acts.
TEST_P(AnswerTest, OnlyYOrNInEitherCaseAnswers) {
  const std::vector<std::string> ignored = {key::kEnter, key::kEsc, "x", key::kUp, key::Function(1)};
  for (std::size_t i = 0; i < ignored.size(); ++i) machine.TypeAt(1.0 + static_cast<double>(i), ignored[i]);
  machine.TypeAt(6.0, GetParam().answer);
  const RunResult result = Run();

  const std::string& said = GetParam().creates ? kCreating : kAborting;
  const Frame* answered =
      FirstFrame([&](const Screen& s) { return TextAt(s, 13, 35, 27) == said.substr(0, 27); });
  ASSERT_TRUE(answered);
  EXPECT_NEAR(answered->time, 6.0, 1e-9);
  EXPECT_EQ(GetParam().creates, dir.ConfigExists());
  if (GetParam().creates) {
    EXPECT_FALSE(result.end);
    ExpectDefaultsWrittenAndLoaded();
  } else {
    ASSERT_TRUE(result.end);
    EXPECT_EQ(result.end->status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerTest,
                         ::testing::Values(AnswerCase{"LowerY", "y", true}, AnswerCase{"UpperY", "Y", true},
                                           AnswerCase{"LowerN", "n", false},
                                           AnswerCase{"UpperN", "N", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewConfigTest, NoSaysSoAndSignsOffWritingNothing) {
  machine.Type("n");
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kKeepScreen);

  const Frame* aborting = FirstFrame([](const Screen& s) { return TextAt(s, 13, 35, 28) == kAborting; });
  ASSERT_TRUE(aborting);
  const Screen said = ScreenOf(*aborting);
  EXPECT_EQ(said.At(13, 35).attribute, MakeAttribute(14, 0));
  EXPECT_EQ(said.At(13, 62).attribute, MakeAttribute(14, 0));
  EXPECT_TRUE(ShowsQuestion(said));
  // A second later, the way every run ends.
  const Frame* exiting = FirstFrame([](const Screen& s) { return TextAt(s, 23, 1, 11) == "Exiting ..."; });
  ASSERT_TRUE(exiting);
  EXPECT_NEAR(exiting->time - aborting->time, 1.0, 1e-9);
  EXPECT_EQ(TextAt(machine.screen(), 2, 1, 37), "TWiNTALK v1.00  Configuration Utility");

  // Only the probes that looked for the file, nothing written.
  for (const std::string& call : files.calls()) EXPECT_TRUE(call == "open" || call == "look_at_link") << call;
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  EXPECT_FALSE(program.new_config_created);
}

TEST_F(NewConfigTest, TheProgressBoxRunsItsBarThreeTimesBeforeTheFileIsWritten) {
  machine.Type("y");
  ASSERT_FALSE(Run().end);

  const Frame* creating = FirstFrame([](const Screen& s) { return TextAt(s, 13, 35, 27) == kCreating; });
  ASSERT_TRUE(creating);
  const double yes = creating->time;
  EXPECT_EQ(ScreenOf(*creating).At(13, 35).attribute, MakeAttribute(7, 0));
  EXPECT_TRUE(ShowsQuestion(ScreenOf(*creating)));

  // Half a second later the dialog is gone, and after another half the box stands.
  const auto& frames = machine.frames();
  const auto after = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.time > yes; });
  ASSERT_NE(after, frames.end());
  EXPECT_NEAR(after->time - yes, 0.5, 1e-9);
  EXPECT_EQ(after->page, BackgroundScreen().page());

  const Frame* box = FirstFrame(ShowsProgressBox);
  ASSERT_TRUE(box);
  const Screen box_screen = ScreenOf(*box);
  ExpectBox(box_screen, kProgressTitle, 13);
  ExpectBackgroundAround(box_screen, 13);
  for (int row : {10, 12}) EXPECT_EQ(TextAt(box_screen, row, 7, 67), std::string(67, ' ')) << row;

  // The bar as the SysOp saw it, frame by frame: slowly filled, then filled
  // at once (no wait, so no frame of its own), then quickly filled. The file
  // follows the last cell at once, and the menus appear.
  std::vector<std::pair<double, int>> expected;
  for (int cells = 0; cells <= 30; ++cells) expected.emplace_back(1.0 + 0.1 * cells, cells);
  expected.emplace_back(4.6, 0);
  for (int cells = 1; cells <= 29; ++cells) expected.emplace_back(4.9 + 0.01 * cells, cells);
  std::vector<std::pair<double, int>> seen;
  for (const Frame& frame : frames) {
    const Screen screen = ScreenOf(frame);
    if (ShowsProgressBox(screen)) seen.emplace_back(frame.time - yes, FilledBarCells(screen));
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].first, expected[i].first, 1e-9) << "frame " << i;
    EXPECT_EQ(seen[i].second, expected[i].second) << "frame " << i;
  }
  EXPECT_FALSE(ShowsProgressBox(ScreenOf(frames.back())));
  EXPECT_NEAR(frames.back().time - yes, 5.2, 1e-9);
  ExpectDefaultsWrittenAndLoaded();
}

TEST_F(NewConfigTest, AfterTheNewFileEscEndsWithoutAsking) {
  machine.Type("y").Type(key::kEsc);
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  EXPECT_EQ(machine.tones(), 0);  // no chirp before a question
  EXPECT_EQ(FramesShowing([](const Screen& s) { return TextAt(s, 23, 1, 20) == "Save Changes ? (y/n)"; }), 0);
  EXPECT_EQ(SplitLines(dir.ReadConfig()).size(), 102u);
}

TEST_F(NewConfigTest, SaveAndExitAfterTheNewFileWritesAHundredLines) {
  machine.Type("y");
  for (int i = 0; i < 4; ++i) machine.Type(key::kDown);
  machine.Type(key::kEnter);
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  const std::vector<std::string> lines = SplitLines(dir.ReadConfig());
  ASSERT_EQ(lines.size(), 100u);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], Field(i).default_value) << "line " << i;
  }
  if (kFilesHaveModes) {
    EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
  }
}

struct WriteFault {
  const char* name;
  FaultyFileSystem::Fault fault;
  // On the message line, code page 437. Not a std::string: GCC 12 then warns
  // wrongly that fault.call may be used uninitialized.
  const char* reason;
  friend std::ostream& operator<<(std::ostream& out, const WriteFault& f) { return out << f.name; }
};

class FailedWriteTest : public NewConfigTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailedWriteTest, AsksAgainWithTheReasonAndASecondYesWrites) {
  files.Inject(GetParam().fault);
  machine.Type("y").Type("y");
  ASSERT_FALSE(Run().end);

  // The question again, over the progress box it replaced, the reason below.
  const auto& frames = machine.frames();
  std::vector<const Frame*> questions;
  for (const Frame& frame : frames) {
    const Screen screen = ScreenOf(frame);
    if (ShowsQuestion(screen) && TextAt(screen, 13, 35, 27) == std::string(27, ' '))
      questions.push_back(&frame);
  }
  ASSERT_EQ(questions.size(), 2u);
  const Screen again = ScreenOf(*questions[1]);
  ExpectBox(again, " Error", 15);
  ExpectBackgroundAround(again, 15, {23});
  const std::string reason = GetParam().reason;
  // The German message, then the system's own words, on a cleared line;
  // no word of a key, since the question asks again by itself.
  const std::string line = TextAt(again, 23, 1, 80);
  EXPECT_EQ(line.substr(0, reason.size()), reason);
  EXPECT_NE(line[reason.size()], ' ') << line;
  EXPECT_EQ(line.back(), ' ') << line;
  std::string alone = reason + std::strerror(GetParam().fault.error);
  alone.resize(80, ' ');
  EXPECT_EQ(line, alone);
  for (int column : {1, 80}) EXPECT_EQ(again.At(23, column).attribute, MakeAttribute(15, 1)) << column;
  EXPECT_EQ(machine.bells(), 1);
  EXPECT_EQ(FramesShowing([](const Screen& s) { return TextAt(s, 13, 35, 27) == kCreating; }), 2);

  // The second yes wrote the file; nothing of the failed attempt is left.
  ExpectDefaultsWrittenAndLoaded();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedWriteTest,
    ::testing::Values(
        WriteFault{"DiskFull", {"write", 1, ENOSPC, true, false}, "Diskette/Festplatte voll: "},
        WriteFault{"ReadOnlyDisk", {"write", 1, EROFS, true, false}, "Diskette ist schreibgesch\x81tzt: "},
        WriteFault{"FlushFails", {"flush", 1, EIO, true, false}, "Schreibfehler: "},
        WriteFault{"RenameRefused", {"rename", 1, EACCES, true, false}, "Zugriff verweigert: "},
        WriteFault{"RenameFails", {"rename", 1, EIO, true, false}, "Ein-/Ausgabefehler: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory holding the name cannot be read as a file: it is renamed aside,
// content and all, before the new file is written.
TEST_F(NewConfigTest, ADirectoryInTheWayIsPutAsideBeforeTheNewFile) {
  fs::create_directory(dir.config_path());
  std::ofstream(dir.config_path() + "/inside") << "kept";
  machine.Type("y");
  ASSERT_FALSE(Run().end);

  const Frame* asked = FirstFrame(ShowsQuestion);
  ASSERT_TRUE(asked);
  const Screen screen = ScreenOf(*asked);
  ExpectUnreadableQuestion(screen, dir.config_path(), std::strerror(EISDIR), kBackupName);
  ExpectBackgroundAround(screen, 15);

  const std::string backup = dir.path() + "/" + kBackupName;
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"TWINTALK.CFG", kBackupName}));
  EXPECT_EQ(FilesIn(backup), std::vector<std::string>{"inside"});
  std::ifstream inside(backup + "/inside");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "kept");
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
  if (kFilesHaveModes) {
    EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
  }
  EXPECT_EQ(program.config[1], Field(1).default_value);
  EXPECT_TRUE(program.new_config_created);
  // Put aside first, and only then the new file written.
  const auto& calls = files.calls();
  const auto renamed = std::find(calls.begin(), calls.end(), "rename");
  EXPECT_LT(renamed - calls.begin(), std::find(calls.begin(), calls.end(), "write") - calls.begin());
}

// An earlier copy under the same name is never replaced: the new one gets a number.
TEST_F(NewConfigTest, ATakenBackupNameGetsANumber) {
  fs::create_directory(dir.config_path());
  std::ofstream(dir.path() + "/" + kBackupName) << "earlier";
  machine.Type("y");
  ASSERT_FALSE(Run().end);
  const Frame* asked = FirstFrame(ShowsQuestion);
  ASSERT_TRUE(asked);
  EXPECT_EQ(BackupNameShown(ScreenOf(*asked)), kBackupName + "-2");
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"TWINTALK.CFG", kBackupName, kBackupName + "-2"}));
  std::ifstream earlier(dir.path() + "/" + kBackupName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
  EXPECT_TRUE(fs::is_directory(dir.path() + "/" + kBackupName + "-2"));
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
}

struct BackupFault {
  const char* name;
  FaultyFileSystem::Fault fault;
  const char* reason;  // the start of the message line, code page 437
  bool put_aside;      // the first yes got the old file aside before failing
  friend std::ostream& operator<<(std::ostream& out, const BackupFault& f) { return out << f.name; }
};

class BackupFaultTest : public NewConfigTest, public ::testing::WithParamInterface<BackupFault> {};

// A failed attempt says why and asks again about what stands there now; the
// second yes ends with the old directory aside and the new file in its place.
TEST_P(BackupFaultTest, AsksAgainAboutWhatIsThereNow) {
  fs::create_directory(dir.config_path());
  std::ofstream(dir.config_path() + "/inside") << "kept";
  files.Inject(GetParam().fault);
  machine.Type("y").Type("y");
  ASSERT_FALSE(Run().end);

  std::vector<Screen> questions;
  for (const Frame& frame : machine.frames()) {
    const Screen screen = ScreenOf(frame);
    if (ShowsQuestion(screen) && TextAt(screen, 13, 35, 27) == std::string(27, ' '))
      questions.push_back(screen);
  }
  ASSERT_EQ(questions.size(), 2u);
  const std::string line = TextAt(questions[1], 23, 1, 80);
  const std::string reason = GetParam().reason;
  EXPECT_EQ(line, Padded(reason + std::strerror(GetParam().fault.error), 80));
  EXPECT_EQ(machine.bells(), 1);

  std::string backup_name = kBackupName;
  if (GetParam().put_aside) {
    // Nothing stands at the name any more: the missing file's question.
    const std::string not_found = "No Config-File found in " + dir.path();
    EXPECT_EQ(TextAt(questions[1], 11, 9, 65), Padded(not_found, 65));
    EXPECT_EQ(TextAt(questions[1], 12, 7, 67), std::string(67, ' '));
  } else {
    // The directory still there, under a name of the second question's time.
    backup_name = BackupNameShown(questions[1]);
    EXPECT_EQ(backup_name.rfind("TWINTALK.CFG.unreadable-20240601-1200", 0), 0u) << backup_name;
    EXPECT_NE(backup_name, kBackupName);
    ExpectUnreadableQuestion(questions[1], dir.config_path(), std::strerror(EISDIR), backup_name);
  }
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"TWINTALK.CFG", backup_name}));
  EXPECT_EQ(FilesIn(dir.path() + "/" + backup_name), std::vector<std::string>{"inside"});
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
  EXPECT_TRUE(program.new_config_created);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BackupFaultTest,
    ::testing::Values(
        BackupFault{"BackupRefused", {"rename", 1, EACCES, true, false}, "Zugriff verweigert: ", false},
        BackupFault{
            "NewFileNotWritten", {"write", 1, ENOSPC, true, false}, "Diskette/Festplatte voll: ", true}),
    [](const auto& info) { return std::string(info.param.name); });
struct DirectoryCase {
  const char* name;
  // How long the program's directory is, made up below the test's own one
  // (only its TWINTALK.CFG is looked for).
  std::size_t length;
  bool cut;  // shown as "..." and its last 36 characters
  friend std::ostream& operator<<(std::ostream& out, const DirectoryCase& c) { return out << c.name; }
};

class DirectoryShownTest : public ::testing::TestWithParam<DirectoryCase> {
 protected:
  ConfigDir own;
};

TEST_P(DirectoryShownTest, NamesTheDirectoryInsideTheBox) {
  const std::size_t length = GetParam().length;
  if (own.path().size() + 2 > length) {
    GTEST_SKIP() << "the temporary directory " << own.path() << " is too long for a directory of " << length
                 << " characters";
  }
  const std::string directory = own.path() + "/" + std::string(length - own.path().size() - 1, 'd');
  ExpectDirectoryShown(directory + "/twconfig",
                       GetParam().cut ? "..." + directory.substr(length - 36) : directory);
}

INSTANTIATE_TEST_SUITE_P(Directories, DirectoryShownTest,
                         ::testing::Values(DirectoryCase{"Short", 30, false},
                                           // the most that fits beside "No Config-File found in "
                                           DirectoryCase{"Longest", 39, false},
                                           DirectoryCase{"TooLong", 63, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
