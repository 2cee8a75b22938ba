// Starting without a readable TWINTALK.CFG: what the question, its box and
// the progress box look like, and a program to run into them with the file
// system's faults at hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/field_table.h"
#include "screens/new_config.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "ui/background.h"

namespace tw::test {

// The screen as start-up draws it before the question: cleared, then the background.
inline Screen BackgroundScreen() {
  HeadlessMachine machine;
  DosConsole console(machine.screen(), machine);
  console.ClearScreen();
  RedrawBackground(console);
  return machine.screen();
}

// The lines of a file written with carriage return and line feed after each.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end with a line end";
  return lines;
}

inline const std::string kQuestion = "Create a new one ? (y/n)";
inline const std::string kCreating = "New Configuration-File ... ";
inline const std::string kAborting = "No Config-File ... ABORTING!";
inline const std::string kProgressTitle = " Creating a new TWINTALK.CFG";

inline bool ShowsQuestion(const Screen& screen) { return TextAt(screen, 13, 9, 24) == kQuestion; }
inline bool ShowsProgressBox(const Screen& screen) { return TextAt(screen, 9, 9, 28) == kProgressTitle; }

// Inside a box at columns 6-74 from row 9 to `bottom`, or in its shadow.
inline bool InBox(int row, int column, int bottom) {
  return (row >= 9 && row <= bottom && column >= 6 && column <= 76) ||
         (row == bottom + 1 && column >= 8 && column <= 76);
}

// The frame, title, sides and shadow of a box at columns 6-74, rows 9 to
// `bottom`, in blue on black with its title white in light blue brackets.
inline void ExpectBox(const Screen& screen, const std::string& title, int bottom) {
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
inline void ExpectBackgroundAround(const Screen& screen, int bottom, std::vector<int> other_rows = {}) {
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
inline int FilledBarCells(const Screen& screen) {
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
    if (kFilesHaveModes) {
      EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
    }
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

// The name the old file is kept under when the question stands at 0.4 s.
inline const std::string kBackupName = "TWINTALK.CFG.unreadable-20240601-120000";

// A path cut at the front to `room` characters, as the box shows a long one.
inline std::string CutAtFront(const std::string& path, std::size_t room) {
  return path.size() <= room ? path : "..." + path.substr(path.size() - (room - 3));
}

// The room of the question's texts: columns 9-71, two blank columns from
// either border.
inline constexpr std::size_t kTextRoom = 63;

// The question about a file that is there but cannot be read: the path and
// why in light red where the missing file's line stands, the name a yes keeps
// it under below; the box is the missing file's.
inline void ExpectUnreadableQuestion(const Screen& screen, const std::string& path, const std::string& reason,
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
inline std::string BackupNameShown(const Screen& screen) {
  const std::string line = TextAt(screen, 12, 9, 65);
  const std::string kept = "y keeps it as ";
  if (line.rfind(kept, 0) != 0) return "";
  return line.substr(kept.size(), line.find(' ', kept.size()) - kept.size());
}

// The question names the program's directory inside the box, whatever its length.
inline void ExpectDirectoryShown(const std::string& executable, const std::string& shown) {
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

}  // namespace tw::test
