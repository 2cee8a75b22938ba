// Start-up journeys on the headless machine: the title screen, loading the
// file, the files that stop the program, and leaving with Esc.
#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/menu_bar.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "ui/menu_texts.h"
#include "ui/menu_view.h"

namespace tw::test {
namespace {

// Drives a whole start-up on a simulated machine and compares what it leaves behind: the way the
// run ended, the frames drawn, the clock, the bells and the bytes of the file. A test writes the
// file and queues its keys first, then calls Run() once, since the program has nobody to wait for
// while it runs. An empty `result.end` means the program had not ended and stood in its menus; a
// filled one carries the exit status, the kind of ending and, for a report, its text. The
// parameterised suites derive from this fixture, so each of their cases gets its own directory,
// machine and program.
class StartupTest : public ::testing::Test {
 protected:
  RunResult Run() { return RunHeadless(program); }

  // Whether the SysOp saw this text at this place while the program waited.
  bool SomeFrameShows(int row, int column, const std::string& text) const {
    return SomeFrameOf(machine, row, column, text);
  }
  // Static, so that tests which build a machine of their own can search its frames too. A frame
  // holds only a page, so the page is put into a scratch Screen for TextAt to read. The width
  // compared is the length of `text`: a text cut short matches any longer one that begins the same
  // way.
  static bool SomeFrameOf(const HeadlessMachine& shown, int row, int column, const std::string& text) {
    return std::any_of(shown.frames().begin(), shown.frames().end(), [&](const Frame& frame) {
      Screen screen;
      screen.page() = frame.page;
      return TextAt(screen, row, column, static_cast<int>(text.size())) == text;
    });
  }

  // The order of these three matters: the machine is built from the directory's executable path
  // and the program from the machine. Members are initialised in the order declared and destroyed
  // in reverse.
  ConfigDir dir;
  HeadlessMachine machine{dir.executable()};
  Program program{machine.machine()};
};

TEST_F(StartupTest, ShowsTheTitleScreenWhileLoadingThenOpensTheGeneralMenu) {
  dir.WriteConfig(JoinLines(DefaultLines()));
  const RunResult result = Run();
  ASSERT_FALSE(result.end) << result.end->report;

  // The title: the background with the loading message, shown for half a second
  // after the first 0.4 s.
  const auto& frames = machine.frames();
  // Takes the first frame with the message, so the time checked below is the moment the title
  // appeared. The 31 cells include the blank after the dots.
  const auto title = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
    Screen s;
    s.page() = f.page;
    return TextAt(s, 23, 1, 31) == "reading configuration-file ... ";
  });
  ASSERT_NE(title, frames.end());
  EXPECT_NEAR(title->time, 0.4, 1e-9);
  Screen title_screen;
  title_screen.page() = title->page;
  EXPECT_EQ(title_screen.At(23, 1).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(TextAt(title_screen, 1, 5, 7), "General");
  // The simulated clock stands at 0.4 + 0.5 = 0.9 s once the menus wait, so loading itself adds no
  // time to the title.
  EXPECT_NEAR(machine.now(), 0.9, 1e-9);

  // Then the General menu, item 1 highlighted, its help line on row 23.
  const Screen& screen = machine.screen();
  EXPECT_EQ(TextAt(screen, 1, 5, 7), "General");
  // The word General stands at the same place on the title screen, so the text alone would not
  // show that the menu opened; background 3 here does.
  EXPECT_EQ(screen.At(1, 5).attribute, MakeAttribute(15, 3));
  EXPECT_EQ(TextAt(screen, 4, 3, 23), "  Program-Information  ");
  EXPECT_EQ(screen.At(4, 3).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(TextAt(screen, 23, 1, 54), Padded("Information about the Software", 54));
  EXPECT_EQ(program.menu_bar.open_menu(), Menu::kGeneral);
  EXPECT_EQ(program.menu_bar.drawn_menu(), Menu::kGeneral);
  EXPECT_EQ(program.menu_bar.item(), 1);
  EXPECT_FALSE(screen.cursor_visible());

  const std::vector<std::string> lines = DefaultLines();
  // The configuration counts from 1 as the file's lines do, the vector from 0: `config[1]` is
  // `lines[0]` and `config[100]` is `lines[99]`.
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(program.config[i], lines[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(program.config[101], "");
  EXPECT_EQ(program.config[102], "");
  // Right after loading, the copy kept as loaded and the one being edited must be equal.
  EXPECT_EQ(program.loaded, program.config);
  EXPECT_EQ(LastItemOf(program.config, Menu::kToggles), 15);
  // Both labels are 18 cells wide: a one-digit number gets a blank before the colon, so the colons
  // line up in the list.
  EXPECT_EQ(UserListLabel(UserList::kQuiet, 10), "  Quite User #10: ");
  EXPECT_EQ(UserListLabel(UserList::kBlack, 1), "  Black User #1 : ");
}

// The real file system, counting how often one path is opened for reading.
class OpenCounter : public FaultyFileSystem {
 public:
  explicit OpenCounter(std::string path) : path_(std::move(path)) {}
  FileHandle OpenToRead(const std::string& path, Waiting waiting) override {
    // Counted before the call is passed on, so an attempt that fails counts as well. The path is
    // compared as text: only the very spelling given to the constructor is counted.
    if (path == path_) ++reads;
    return FaultyFileSystem::OpenToRead(path, waiting);
  }
  int reads = 0;

 private:
  std::string path_;
};

TEST_F(StartupTest, OpensTheFileOnceBeforeTheFirstFrameOfTheMenus) {
  dir.WriteConfig(JoinLines(DefaultLines()));
  // Must outlive the run and be the object the machine works on, since the count is read from it
  // at the end.
  OpenCounter files(dir.config_path());
  HeadlessMachine counting{dir.executable(), files};
  Program counted{counting.machine()};
  const RunResult result = RunHeadless(counted);
  ASSERT_FALSE(result.end) << result.end->report;
  EXPECT_TRUE(SomeFrameOf(counting, 23, 1, "reading configuration-file ... "));
  EXPECT_EQ(TextAt(counting.screen(), 4, 3, 23), "  Program-Information  ");
  EXPECT_EQ(counted.config[1], DefaultLines()[0]);
  // One opening has to serve both the check of the file and the loading. A look at the file before
  // the title followed by a second opening to load it would give 2.
  EXPECT_EQ(files.reads, 1);
}

// The dialog itself is tested with the new file (tests/config/new_config_test.cpp).
TEST_F(StartupTest, AMissingFileSkipsTheTitleAndAsksForANewOne) {
  // Queued before the run, so the answer is there when the question is asked.
  machine.Type("n");
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kKeepScreen);
  EXPECT_TRUE(SomeFrameShows(11, 9, "No Config-File found in " + dir.path()));
  // Searched without the dots, so any form of the loading message in any frame would fail the
  // test.
  EXPECT_FALSE(SomeFrameShows(23, 1, "reading configuration-file"));
  EXPECT_FALSE(dir.ConfigExists());
}

TEST_F(StartupTest, EscWithoutChangesSignsOffAtOnce) {
  dir.WriteConfig(JoinLines(DefaultLines()));
  machine.Type(key::kEsc);
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);
  EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kKeepScreen);

  // The message takes 11 cells and the 45 blanks fill it up to 56, which shows that the help line
  // on this row was wiped and not just written over at its start.
  EXPECT_TRUE(SomeFrameShows(23, 1, "Exiting ..." + std::string(45, ' ')));
  // The fade dims the colour registers on the way out and puts them back after.
  EXPECT_TRUE(std::any_of(machine.frames().begin(), machine.frames().end(), [](const Frame& f) {
    // One frame in the middle of the fade has to be caught: because the registers are put back at
    // the end, the final palette alone could not tell a fade from none.
    return f.palette.Read(63) == Rgb{31, 31, 31};
  }));
  EXPECT_TRUE(machine.palette().AllDefault());

  const Screen& screen = machine.screen();
  EXPECT_EQ(TextAt(screen, 2, 1, 37), "TWiNTALK v1.00  Configuration Utility");
  EXPECT_EQ(screen.At(2, 1).attribute, MakeAttribute(11, 0));
  // "TWiNTALK v1.00" takes columns 1 to 14, so column 15 is the first cell in the second colour
  // although it holds a blank.
  EXPECT_EQ(screen.At(2, 15).attribute, MakeAttribute(9, 0));
  EXPECT_NE(screen.At(3, 1).character, ' ');
  EXPECT_EQ(screen.At(3, 1).attribute, MakeAttribute(7, 0));
  for (int row : {1, 4, 5, 6, 23, 25}) EXPECT_EQ(TextAt(screen, row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_column(), 1);
  // Leaving without changes must not rewrite the file, so its bytes are compared and not just its
  // settings.
  EXPECT_EQ(dir.ReadConfig(), JoinLines(DefaultLines()));
}

struct MarkerCase {
  const char* name;
  std::string line100;
  friend std::ostream& operator<<(std::ostream& out, const MarkerCase& c) { return out << c.name; }
};

class WrongMarkerTest : public StartupTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(WrongMarkerTest, ShowsTheErrorScreenAndLeavesTheFileAlone) {
  std::vector<std::string> lines = DefaultLines();
  lines[99] = GetParam().line100;
  const std::string bytes = JoinLines(lines);
  dir.WriteConfig(bytes);
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 1);
  EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kKeepScreen);
  const Screen& screen = machine.screen();
  EXPECT_EQ(TextAt(screen, 1, 1, 53), "Error reading TWINTALK-Configuration-File.  ABORTING!");
  EXPECT_EQ(screen.At(1, 1).attribute, MakeAttribute(12, 0));
  EXPECT_EQ(TextAt(screen, 3, 1, 6), "Note: ");
  EXPECT_EQ(screen.At(3, 1).attribute, MakeAttribute(14, 0));
  EXPECT_EQ(machine.bells(), 3);
  // The refusal happens after reading, so the bytes must be the ones written, the wrong marker
  // included.
  EXPECT_EQ(dir.ReadConfig(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, WrongMarkerTest,
                         ::testing::Values(MarkerCase{"Empty", ""}, MarkerCase{"OldLayout", "N"},
                                           MarkerCase{"MarkerNotFirst", " \x01"},
                                           MarkerCase{"OtherControlCode", "\x02"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, KeepsTextAfterTheMarker) {
  std::vector<std::string> lines = DefaultLines();
  lines[99] = "\x01 written by hand";
  dir.WriteConfig(JoinLines(lines));
  ASSERT_FALSE(Run().end);
  EXPECT_EQ(program.config[100], "\x01 written by hand");
}

// The bytes of a file that ends too early and the number, counted from 1, of the first line the
// report must call missing.
struct ShortFileCase {
  const char* name;
  std::string bytes;
  int missing_line;
  friend std::ostream& operator<<(std::ostream& out, const ShortFileCase& c) { return out << c.name; }
};

class ShortFileTest : public StartupTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFileTest, EndsWithInputPastEndOfFile) {
  dir.WriteConfig(GetParam().bytes);
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 1);
  EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kReport);
  const std::string& report = result.end->report;
  // `rfind` with position 0 finds the text only at the very start, so this asks whether the report
  // begins with it. What follows "is missing; " is left open.
  EXPECT_EQ(report.rfind("Eingabe nach Dateiende\n" + dir.config_path() + ": line " +
                             std::to_string(GetParam().missing_line) + " is missing; ",
                         0),
            0u)
      << report;
  EXPECT_EQ(dir.ReadConfig(), GetParam().bytes);
}

std::vector<std::string> FirstLines(int count) {
  std::vector<std::string> lines = DefaultLines();
  lines.resize(static_cast<std::size_t>(count));
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShortFileTest,
    ::testing::Values(ShortFileCase{"NinetyNineLines", JoinLines(FirstLines(99)), 100},
                      ShortFileCase{"Empty", "", 1},
                      // Line feeds alone do not end a line: the whole file is one entry.
                      ShortFileCase{"LineFeedsOnly", JoinLines(DefaultLines(), "\n"), 2},
                      ShortFileCase{"EndOfFileMarkAtLine50",
                                    JoinLines(FirstLines(49)) + "\x1a" + JoinLines(DefaultLines()), 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, LoadsCarriageReturnOnlyFilesAndIgnoresLinesAfter100) {
  std::vector<std::string> lines = DefaultLines();
  while (lines.size() < 120) lines.push_back("line " + std::to_string(lines.size() + 1));
  dir.WriteConfig(JoinLines(lines, "\r"));
  ASSERT_FALSE(Run().end);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(program.config[i], lines[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(program.config[101], "");
  EXPECT_EQ(program.config[102], "");
}

TEST_F(StartupTest, PostNetMailsOffLeavesTwelveToggleItems) {
  std::vector<std::string> lines = DefaultLines();
  lines[87] = "no";
  dir.WriteConfig(JoinLines(lines));
  ASSERT_FALSE(Run().end);
  EXPECT_EQ(LastItemOf(program.config, Menu::kToggles), 12);
}

// Another twconfig has the file open: the notice says who, and n leaves
// before the menus, y goes on to them; our own mark is gone after the run.
TEST_F(StartupTest, AFileOpenElsewhereIsSaidAndTheSysOpGoesOnOrLeaves) {
  for (const char* answer : {"n", "y"}) {
    SCOPED_TRACE(answer);
    // A directory of its own for each answer, so the marks left by the first run cannot influence
    // the second.
    ConfigDir here;
    here.WriteConfig(JoinLines(DefaultLines()));
    // The mark of the other program is an empty file whose name ends in its process id. This one
    // has no start time after the id.
    std::ofstream(here.path() + "/.TWINTALK.CFG.twconfig-open-4242") << "";
    HeadlessMachine headless{here.executable()};
    // 77 is the id this run goes by, and the callback says that only 4242 is running. No function
    // for start times is given, so the id alone decides that the mark is alive.
    headless.machine().processes = {77, [](int id) { return id == 4242; }, nullptr};
    headless.Type(answer);
    Program other_run{headless.machine()};
    const RunResult result = RunHeadless(other_run);
    // All three rows are looked for in one and the same frame; separate searches could each be
    // satisfied by a different one. The second text stops after the first digit of the time, as
    // the rest changes from run to run.
    const bool asked = std::any_of(headless.frames().begin(), headless.frames().end(), [](const Frame& f) {
      Screen s;
      s.page() = f.page;
      return TextAt(s, 11, 9, 49) == "TWINTALK.CFG is open in another twconfig as well:" &&
             TextAt(s, 12, 9, 21) == "process 4242, since 2" &&
             TextAt(s, 13, 9, 48) == "Changes are merged when you save.  Go on ? (y/n)";
    });
    EXPECT_TRUE(asked);
    if (std::string(answer) == "n") {
      ASSERT_TRUE(result.end);
      EXPECT_EQ(result.end->status, 0);
      EXPECT_EQ(TextAt(headless.screen(), 2, 1, 14), "TWiNTALK v1.00");
    } else {
      EXPECT_FALSE(result.end);
      EXPECT_EQ(TextAt(headless.screen(), 4, 3, 23), "  Program-Information  ");
    }
    // Holds for both answers: the run's own mark goes even when the program was left standing in
    // its menus, while the mark of the living process stays.
    EXPECT_FALSE(std::filesystem::exists(here.path() + "/.TWINTALK.CFG.twconfig-open-77"));
    EXPECT_TRUE(std::filesystem::exists(here.path() + "/.TWINTALK.CFG.twconfig-open-4242"));
  }
}

// The marks of a twconfig killed long ago: one whose id a stranger runs under
// now, one whose id nobody has. Neither brings the notice, both are removed.
TEST_F(StartupTest, MarksOfTwconfigsThatAreGoneBringNoNoticeAndAreRemoved) {
  dir.WriteConfig(JoinLines(DefaultLines()));
  // Here the names carry a second number, the start time of the process that left the mark: 4242
  // started at 1000.
  const std::string stranger = dir.path() + "/.TWINTALK.CFG.twconfig-open-4242-1000";
  const std::string dead = dir.path() + "/.TWINTALK.CFG.twconfig-open-4343-1000";
  std::ofstream(stranger) << "";
  std::ofstream(dead) << "";
  // Process 4242 is running but started at 2000, not at the 1000 in the mark, so it is a different
  // process that got the same id. 4343 is not running at all. Both marks are therefore stale, each
  // for its own reason.
  machine.machine().processes = {77, [](int id) { return id == 77 || id == 4242; },
                                 [](int id) -> std::optional<std::uint64_t> {
                                   if (id == 77) return 5000;
                                   if (id == 4242) return 2000;  // started after the mark was left
                                   return std::nullopt;
                                 }};
  ASSERT_FALSE(Run().end);
  EXPECT_FALSE(SomeFrameShows(11, 9, "TWINTALK.CFG is open in another twconfig as well:"));
  EXPECT_EQ(TextAt(machine.screen(), 4, 3, 23), "  Program-Information  ");
  EXPECT_FALSE(std::filesystem::exists(stranger));
  EXPECT_FALSE(std::filesystem::exists(dead));
}

// A file whose first line runs for megabytes takes long to read: Esc (and so
// Ctrl-C) typed meanwhile ends the program at once, the file untouched.
TEST_F(StartupTest, EscDuringAHugeFirstLineEndsTheReading) {
  std::vector<std::string> lines = DefaultLines();
  // 3 << 20 is 3,145,728 characters in a single line, so a key looked for only between lines would
  // be noticed too late.
  lines[0] = std::string(3 << 20, 'x');
  const std::string content = JoinLines(lines);
  dir.WriteConfig(content);
  machine.TypeAt(0, key::kEsc);  // there before the reading begins
  const RunResult result = Run();
  ASSERT_TRUE(result.end);
  // Status 1, unlike the 0 of an Esc in the menus: here the file was never loaded.
  EXPECT_EQ(result.end->status, 1);
  EXPECT_EQ(result.end->report,
            "twconfig: stopped reading " + dir.config_path() + " at a key; nothing was changed.");
  EXPECT_EQ(dir.ReadConfig(), content);
}

TEST(ProgramDirectoryTest, IsTheExecutablesDirectoryWithItsSeparator) {
  // The directory keeps its separator, so "/twconfig" gives "/". Without an executable path there
  // is no directory either, which must stay distinct from a directory with an empty name.
  struct Case {
    std::optional<std::string> executable;
    std::optional<std::string> directory;
  };
  for (const Case& c : {Case{"/srv/bbs/door/twconfig", "/srv/bbs/door/"}, Case{"/twconfig", "/"},
                        Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}}) {
    HeadlessMachine machine(c.executable);
    EXPECT_EQ(ProgramDirectory(machine.machine().executable_path), c.directory)
        << c.executable.value_or("(none)");
  }
}

// Without PATH the menus look where the command line looks: beside the
// program, but in the current directory for an installed twconfig (bin/ of a
// tree holding share/doc/twconfig), since no door lives in a bin directory.
TEST(StartupWithoutPath, LooksBesideTheProgramOrForAnInstalledOneInTheCurrentDirectory) {
  for (const bool installed : {true, false}) {
    ConfigDir tree;
    const std::string bin = tree.path() + "/bin", door = tree.path() + "/door";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(door);
    // This directory beside bin/ is the only difference between the two rounds, so it alone
    // decides where the program looks.
    if (installed) std::filesystem::create_directories(tree.path() + "/share/doc/twconfig");
    // Both places hold a good file with the same content. Loading succeeds either way, so the
    // choice shows only in the directory and path checked at the end.
    std::ofstream(bin + "/TWINTALK.CFG", std::ios::binary) << JoinLines(DefaultLines());
    std::ofstream(door + "/TWINTALK.CFG", std::ios::binary) << JoinLines(DefaultLines());
    HeadlessMachine machine(bin + "/twconfig");
    machine.machine().current_directory = door;
    Program program(machine.machine());
    const RunResult result = RunHeadless(program);
    ASSERT_FALSE(result.end) << result.end->report;
    EXPECT_EQ(program.config_directory, installed ? door : bin) << installed;
    EXPECT_EQ(program.ConfigPath(), JoinPath(installed ? door : bin, "TWINTALK.CFG")) << installed;
  }
}

TEST(StartupWithoutExecutablePath, EndsWithTheOldSystemMessage) {
  // With neither an executable path nor a path given there is no place to look for the file, so
  // the run must end with a report instead of opening the menus.
  HeadlessMachine machine(std::nullopt);
  const RunResult result = RunHeadless(machine);
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 1);
  EXPECT_EQ(result.end->report.rfind("Routine erfordert mindestens Dos 3.0", 0), 0u);
}

}  // namespace
}  // namespace tw::test
