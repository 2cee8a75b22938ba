// Starting without TWINTALK.CFG: the question, the progress box, the new file
// with the defaults read back at once, and the files that cannot be written.
#include "screens/new_config.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "config/field_table.h"
#include "support/child_process.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "ui/background.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// The screen as start-up draws it before the question: cleared, then the background.
Screen BackgroundScreen() {
  HeadlessMachine machine;
  DosConsole console(machine.screen(), machine);
  console.ClearScreen();
  RedrawBackground(console);
  return machine.screen();
}

// The lines of a file written with carriage return and line feed after each.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end with a line end";
  return lines;
}

const std::string kQuestion = "Create a new one ? (y/n)";
const std::string kCreating = "New Configuration-File ... ";
const std::string kAborting = "No Config-File ... ABORTING!";
const std::string kProgressTitle = " Creating a new TWINTALK.CFG";

bool ShowsQuestion(const Screen& screen) { return TextAt(screen, 13, 9, 24) == kQuestion; }
bool ShowsProgressBox(const Screen& screen) { return TextAt(screen, 9, 9, 28) == kProgressTitle; }

// Inside a box at columns 6-74 from row 9 to `bottom`, or in its shadow.
bool InBox(int row, int column, int bottom) {
  return (row >= 9 && row <= bottom && column >= 6 && column <= 76) ||
         (row == bottom + 1 && column >= 8 && column <= 76);
}

// The frame, title, sides and shadow of a box at columns 6-74, rows 9 to
// `bottom`, in blue on black with its title white in light blue brackets.
void ExpectBox(const Screen& screen, const std::string& title, int bottom) {
  const std::uint8_t blue = MakeAttribute(1, 0);
  auto expect_cell = [&](int row, int column, std::uint8_t character, std::uint8_t attribute) {
    EXPECT_EQ(screen.At(row, column), (Cell{character, attribute})) << "row " << row << ", column " << column;
  };
  const int title_end = 8 + static_cast<int>(title.size());  // the column of its last character
  expect_cell(9, 6, 0xD5, blue);
  expect_cell(9, 7, 0xCD, blue);
  expect_cell(9, 8, '[', MakeAttribute(9, 0));
  for (int i = 0; i < static_cast<int>(title.size()); ++i) {
    expect_cell(9, 9 + i, static_cast<std::uint8_t>(title[static_cast<std::size_t>(i)]),
                MakeAttribute(15, 0));
  }
  expect_cell(9, title_end + 1, ' ', MakeAttribute(9, 0));
  expect_cell(9, title_end + 2, ']', MakeAttribute(9, 0));
  for (int column = title_end + 3; column <= 73; ++column) expect_cell(9, column, 0xCD, blue);
  expect_cell(9, 74, 0xB8, blue);
  for (int row = 10; row < bottom; ++row) {
    expect_cell(row, 6, 0xB3, blue);
    expect_cell(row, 74, 0xB3, blue);
    for (int column = 7; column <= 73; ++column) {
      EXPECT_EQ(BackgroundOf(screen.At(row, column).attribute), 0) << "row " << row << ", column " << column;
    }
  }
  expect_cell(bottom, 6, 0xD4, blue);
  for (int column = 7; column <= 73; ++column) expect_cell(bottom, column, 0xCD, blue);
  expect_cell(bottom, 74, 0xBE, blue);
  for (int row = 10; row <= bottom; ++row) {
    for (int column : {75, 76}) expect_cell(row, column, ' ', blue);
  }
  for (int column = 8; column <= 76; ++column) {
    EXPECT_EQ(screen.At(bottom + 1, column).character, ' ') << "shadow, column " << column;
    EXPECT_EQ(BackgroundOf(screen.At(bottom + 1, column).attribute), 0) << "shadow, column " << column;
  }
}

// Every cell outside the box (and outside the rows in `other_rows`) is the background's.
void ExpectBackgroundAround(const Screen& screen, int bottom, std::vector<int> other_rows = {}) {
  const Screen background = BackgroundScreen();
  int differing = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (std::find(other_rows.begin(), other_rows.end(), row) != other_rows.end()) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (!InBox(row, column, bottom) && screen.At(row, column) != background.At(row, column)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

// How many cells of the progress bar are filled; -1 when the bar is not drawn
// as filled cells followed by empty ones between its brackets.
int FilledBarCells(const Screen& screen) {
  if (TextAt(screen, 11, 8, 9) != "working: " || screen.At(11, 8).attribute != MakeAttribute(11, 0))
    return -1;
  if (TextAt(screen, 11, 17, 5) != "    [" || screen.At(11, 21).attribute != MakeAttribute(1, 0)) return -1;
  if (screen.At(11, 52) != (Cell{']', MakeAttribute(1, 0)})) return -1;
  int filled = 0;
  while (filled < 30 && screen.At(11, 22 + filled) == (Cell{0xB1, MakeAttribute(7, 0)})) ++filled;
  for (int cell = filled + 1; cell <= 30; ++cell) {
    if (screen.At(11, 21 + cell) != (Cell{0xB0, MakeAttribute(8, 0)})) return -1;
  }
  return filled;
}

class NewConfigTest : public ::testing::Test {
 protected:
  RunResult Run() { return RunHeadless(program); }

  // The first frame for which `shows` holds; fails the test when there is none.
  const Frame* FirstFrame(const std::function<bool(const Screen&)>& shows) const {
    for (const Frame& frame : machine.frames()) {
      if (shows(ScreenOf(frame))) return &frame;
    }
    ADD_FAILURE() << "no frame shows it";
    return nullptr;
  }
  int FramesShowing(const std::function<bool(const Screen&)>& shows) const {
    return static_cast<int>(std::count_if(machine.frames().begin(), machine.frames().end(),
                                          [&](const Frame& f) { return shows(ScreenOf(f)); }));
  }

  // The new file holds the field table's defaults of entries 1-102, the
  // program has read it back, and the General menu stands open.
  void ExpectDefaultsWrittenAndLoaded() {
    const std::vector<std::string> lines = SplitLines(dir.ReadConfig());
    ASSERT_EQ(lines.size(), 102u);
    for (int i = 1; i <= 102; ++i) {
      EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], Field(i).default_value) << "line " << i;
    }
    EXPECT_EQ(lines[99], "\x01");
    for (int i = 93; i <= 99; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], "") << "line " << i;
    EXPECT_EQ(lines[100], " ");
    EXPECT_EQ(lines[101], " ");
    EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"});

    for (int i = 1; i <= 100; ++i) EXPECT_EQ(program.config[i], Field(i).default_value) << "entry " << i;
    EXPECT_EQ(program.config[101], "");
    EXPECT_EQ(program.config[102], "");
    EXPECT_EQ(program.loaded, program.config);
    EXPECT_TRUE(program.new_config_created);
    EXPECT_EQ(program.menu_bar.drawn_menu(), Menu::kGeneral);
    EXPECT_EQ(TextAt(machine.screen(), 4, 3, 23), "  Program-Information  ");
  }

  ConfigDir dir;
  FaultyFileSystem files;
  HeadlessMachine machine{dir.executable(), files};
  Program program{machine.machine()};
};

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
  for (const std::string& call : files.calls()) EXPECT_TRUE(call == "open" || call == "lstat") << call;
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
  EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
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
        WriteFault{"FlushFails", {"fsync", 1, EIO, true, false}, "Schreibfehler: "},
        WriteFault{"RenameRefused", {"rename", 1, EACCES, true, false}, "Zugriff verweigert: "},
        WriteFault{"RenameFails", {"rename", 1, EIO, true, false}, "Ein-/Ausgabefehler: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The name the old file is kept under when the question stands at 0.4 s.
const std::string kBackupName = "TWINTALK.CFG.unreadable-20240601-120000";

// A path cut at the front to `room` characters, as the box shows a long one.
std::string CutAtFront(const std::string& path, std::size_t room) {
  return path.size() <= room ? path : "..." + path.substr(path.size() - (room - 3));
}

// The room of the question's texts: columns 9-71, two blank columns from
// either border.
constexpr std::size_t kTextRoom = 63;

// The question about a file that is there but cannot be read: the path and
// why in light red where the missing file's line stands, the name a yes keeps
// it under below; the box is the missing file's.
void ExpectUnreadableQuestion(const Screen& screen, const std::string& path, const std::string& reason,
                              const std::string& backup_name) {
  ExpectBox(screen, " Error", 15);
  const std::string why = " cannot be read: " + reason;
  EXPECT_EQ(TextAt(screen, 11, 9, 65), Padded(CutAtFront(path, kTextRoom - why.size()) + why, 65));
  EXPECT_EQ(screen.At(11, 9).attribute, MakeAttribute(12, 0));
  EXPECT_EQ(TextAt(screen, 12, 9, 65), Padded("y keeps it as " + backup_name, 65));
  EXPECT_EQ(screen.At(12, 9).attribute, MakeAttribute(7, 0));
  EXPECT_TRUE(ShowsQuestion(screen));
  for (int row : {10, 14}) EXPECT_EQ(TextAt(screen, row, 7, 67), std::string(67, ' ')) << row;
}

// The name the question's box says the old file is kept under.
std::string BackupNameShown(const Screen& screen) {
  const std::string line = TextAt(screen, 12, 9, 65);
  const std::string kept = "y keeps it as ";
  if (line.rfind(kept, 0) != 0) return "";
  return line.substr(kept.size(), line.find(' ', kept.size()) - kept.size());
}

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
  EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
  EXPECT_EQ(program.config[1], Field(1).default_value);
  EXPECT_TRUE(program.new_config_created);
  // Put aside first, and only then the new file written.
  const auto& calls = files.calls();
  const auto renamed = std::find(calls.begin(), calls.end(), "rename");
  EXPECT_LT(renamed - calls.begin(), std::find(calls.begin(), calls.end(), "write") - calls.begin());
}

// A link to nowhere that came to stand at the name while the question was
// asked is not followed: the yes creates nothing where it points.
TEST_F(NewConfigTest, AYesWritesNothingThroughALinkThatCameMeanwhile) {
  const std::string victim = dir.path() + "/victim";
  fs::create_directory(victim);
  fs::create_symlink("victim/created", dir.config_path());
  const std::string directory = dir.path(), path = dir.config_path();
  EXPECT_EQ(WriteDefaultConfig(program.io, NewConfigPlace{directory, path, files}),
            (FileError{FileOperation::kOpenForWriting, EEXIST}));
  EXPECT_TRUE(fs::is_symlink(dir.config_path()));
  EXPECT_EQ(FilesIn(victim), std::vector<std::string>{});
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

// The question names the program's directory inside the box, whatever its length.
void ExpectDirectoryShown(const std::string& executable, const std::string& shown) {
  HeadlessMachine machine(executable);
  machine.Type("n");
  ASSERT_TRUE(RunHeadless(machine).end);
  const Frame* asked = nullptr;
  for (const Frame& frame : machine.frames()) {
    if (ShowsQuestion(ScreenOf(frame))) {
      asked = &frame;
      break;
    }
  }
  ASSERT_TRUE(asked);
  const Screen screen = ScreenOf(*asked);
  const std::string line = "No Config-File found in " + shown;
  EXPECT_EQ(TextAt(screen, 11, 9, 65), line + std::string(65 - line.size(), ' '));
  EXPECT_EQ(screen.At(11, 74).character, 0xB3);
  EXPECT_EQ(TextAt(screen, 12, 7, 67), std::string(67, ' '));
}

struct DirectoryCase {
  const char* name;
  // How long the program's directory is, made up below the test's own one
  // (only its TWINTALK.CFG is looked for); 0 for the root directory.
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
  if (length == 0) {
    // The test's own directory made the root of a child, so that the only
    // TWINTALK.CFG looked for is in it. A process that may not change its root
    // directory may in a user namespace of its own.
    const ChildOutcome child = RunInChild([&] {
      const bool rooted = ::chroot(own.path().c_str()) == 0 ||
                          (::unshare(CLONE_NEWUSER) == 0 && ::chroot(own.path().c_str()) == 0);
      if (!rooted || ::chdir("/") != 0) {
        SkipChild(std::string("cannot make the test's directory the root directory: ") +
                  std::strerror(errno));
      }
      ExpectDirectoryShown("/twconfig", "/");
      return std::string();
    });
    if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
    EXPECT_TRUE(child.passed) << child.status;
    return;
  }
  if (own.path().size() + 2 > length) {
    GTEST_SKIP() << "the temporary directory " << own.path() << " is too long for a directory of " << length
                 << " characters";
  }
  const std::string directory = own.path() + "/" + std::string(length - own.path().size() - 1, 'd');
  ExpectDirectoryShown(directory + "/twconfig",
                       GetParam().cut ? "..." + directory.substr(length - 36) : directory);
}

INSTANTIATE_TEST_SUITE_P(Directories, DirectoryShownTest,
                         ::testing::Values(DirectoryCase{"Short", 30, false}, DirectoryCase{"Root", 0, false},
                                           // the most that fits beside "No Config-File found in "
                                           DirectoryCase{"Longest", 39, false},
                                           DirectoryCase{"TooLong", 63, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An existing file its owner may not read, in a directory of that user's:
// the directory's mode is given, the rest is the same each time.
struct UnreadableFile {
  ConfigDir dir;
  std::optional<UserIds> user = UnprivilegedUser();
  const std::string old_bytes = "the old settings\r\n";

  explicit UnreadableFile(mode_t directory_mode) {
    dir.WriteConfig(old_bytes);
    EXPECT_EQ(::chmod(dir.config_path().c_str(), 0), 0);
    // Permission bits bind no superuser: root runs the journey as an ordinary user.
    if (user) {
      EXPECT_EQ(::chown(dir.path().c_str(), user->uid, user->gid), 0);
      EXPECT_EQ(::chown(dir.config_path().c_str(), user->uid, user->gid), 0);
    }
    EXPECT_EQ(::chmod(dir.path().c_str(), directory_mode), 0);
  }

  // The keys typed at the question, as that user; the question's first screen.
  ChildOutcome Run(const std::vector<std::string>& keys,
                   const std::function<void(HeadlessMachine&, Program&, const RunResult&)>& check) {
    return RunInChild(
        [&] {
          if (::access(dir.config_path().c_str(), R_OK) == 0)
            SkipChild("permission bits do not bind this user");
          HeadlessMachine machine(dir.executable());
          Program program(machine.machine());
          for (const std::string& key : keys) machine.Type(key);
          const RunResult result = RunHeadless(program);
          const auto asked = std::find_if(machine.frames().begin(), machine.frames().end(),
                                          [](const Frame& f) { return ShowsQuestion(ScreenOf(f)); });
          if (asked == machine.frames().end()) {
            ADD_FAILURE() << "no question";
          } else {
            ExpectUnreadableQuestion(ScreenOf(*asked), dir.config_path(), std::strerror(EACCES), kBackupName);
          }
          check(machine, program, result);
          return std::string();
        },
        user);
  }
};

// Yes keeps the old file beside it, bytes and mode as they were, and then
// writes a new one that start-up reads back.
TEST(UnreadableConfigTest, IsKeptAsideAndANewFileWritten) {
  UnreadableFile file(0700);
  const ChildOutcome child =
      file.Run({"y"}, [](HeadlessMachine& machine, Program& program, const RunResult& result) {
        EXPECT_FALSE(result.end) << result.end->report;
        EXPECT_EQ(program.config[1], Field(1).default_value);
        EXPECT_TRUE(program.new_config_created);
        EXPECT_EQ(machine.bells(), 0);
      });
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
  const ConfigDir& dir = file.dir;
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"TWINTALK.CFG", kBackupName}));
  const std::string backup = dir.path() + "/" + kBackupName;
  EXPECT_EQ(ModeOf(backup), 0u);
  fs::permissions(backup, fs::perms::owner_read, fs::perm_options::add);  // for a test run without root
  std::ifstream old(backup, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), file.old_bytes);
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
  EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
}

// A directory that allows no new name: nothing is renamed or written, the
// reason stands below the question asked again, and "n" leaves the file as it was.
TEST(UnreadableConfigTest, WhereItCannotBeKeptNothingIsWritten) {
  UnreadableFile file(0500);
  const ChildOutcome child =
      file.Run({"y", "n"}, [](HeadlessMachine& machine, Program&, const RunResult& result) {
        ASSERT_TRUE(result.end);
        EXPECT_EQ(result.end->status, 0);
        EXPECT_EQ(machine.bells(), 1);
        const bool reported =
            std::any_of(machine.frames().begin(), machine.frames().end(), [](const Frame& f) {
              const Screen screen = ScreenOf(f);
              return ShowsQuestion(screen) &&
                     TextAt(screen, 23, 1, 80) ==
                         Padded(std::string("Zugriff verweigert: ") + std::strerror(EACCES), 80);
            });
        EXPECT_TRUE(reported);
      });
  ::chmod(file.dir.path().c_str(), 0700);
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
  EXPECT_EQ(FilesIn(file.dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
  EXPECT_EQ(ModeOf(file.dir.config_path()), 0u);
  fs::permissions(file.dir.config_path(), fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(file.dir.ReadConfig(), file.old_bytes);
}

}  // namespace
}  // namespace tw::test
