// Text output at the bottom of the page and Backspace, as on a DOS console:
// writing past row 25 scrolls the page up and opens a blank row in the
// current colours; Backspace moves back without erasing and stops at column 1.
#include "platform/dos_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_machine.h"

namespace tw::test {
namespace {

// Row r of the page before the write: its own letter in its own colours.
Cell Marker(int row) {
  return Cell{static_cast<std::uint8_t>('a' + row - 1), MakeAttribute(row % 16, row % 8)};
}

constexpr int kCurrentForeground = 14, kCurrentBackground = 1;

struct Written {
  int row, column;
  char character;
};

struct OutputCase {
  const char* name;
  int row, column;  // the cursor before the write
  std::string text;
  int cursor_row, cursor_column;
  int scrolled;                  // rows the page moved up
  std::vector<Written> written;  // cells drawn, where they stand afterwards
  friend std::ostream& operator<<(std::ostream& out, const OutputCase& c) { return out << c.name; }
};

class ConsoleOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ConsoleOutputTest, LeavesThePageAndTheCursorAsADosConsoleWould) {
  const OutputCase& c = GetParam();
  HeadlessMachine machine;
  Screen& screen = machine.screen();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) screen.Put(row, column, Marker(row));
  }
  DosConsole console(screen, machine);
  console.GoTo(c.row, c.column);
  console.SetColours(kCurrentForeground, kCurrentBackground);
  console.Write(c.text);

  EXPECT_EQ(screen.cursor_row(), c.cursor_row);
  EXPECT_EQ(screen.cursor_column(), c.cursor_column);
  const Cell blank{' ', MakeAttribute(kCurrentForeground, kCurrentBackground)};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      Cell expected = row <= kRows - c.scrolled ? Marker(row + c.scrolled) : blank;
      for (const Written& w : c.written) {
        if (w.row == row && w.column == column) {
          expected = Cell{static_cast<std::uint8_t>(w.character), blank.attribute};
        }
      }
      const Cell shown = screen.At(row, column);
      ASSERT_EQ(shown.character, expected.character) << "row " << row << " column " << column;
      ASSERT_EQ(shown.attribute, expected.attribute) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(machine.bells(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleOutputTest,
    ::testing::Values(
        // Scrolling: the cursor stays on row 25 in its column.
        OutputCase{"LineFeedAboveTheBottomOnlyMovesDown", 24, 7, "\n", 25, 7, 0, {}},
        OutputCase{"LineFeedOnRow25ScrollsOneRow", 25, 7, "\n", 25, 7, 1, {}},
        OutputCase{"EachLineFeedBelowScrollsAgain", 24, 1, "\n\n\n", 25, 1, 2, {}},
        OutputCase{"TheLastCellWrapsAndScrolls", 25, 80, "Z", 25, 1, 1, {{24, 80, 'Z'}}},
        OutputCase{"TextThenNewLineOnRow25", 25, 30, "hi\r\n", 25, 1, 1, {{24, 30, 'h'}, {24, 31, 'i'}}},
        OutputCase{"TextWrappingOffRow25GoesOnBelow",
                   25,
                   79,
                   "xyz",
                   25,
                   2,
                   1,
                   {{24, 79, 'x'}, {24, 80, 'y'}, {25, 1, 'z'}}},
        // Backspace: back one column, the character left standing.
        OutputCase{"BackspaceMovesBackWithoutErasing", 10, 5, "\b", 10, 4, 0, {}},
        OutputCase{"TheNextCharacterOverwritesIt", 10, 5, "\bx", 10, 5, 0, {{10, 4, 'x'}}},
        OutputCase{"BackspaceStaysAtColumn1", 10, 1, "\b\b", 10, 1, 0, {}},
        OutputCase{"BackspaceAfterAWrapStaysOnTheNewRow", 9, 80, "q\b", 10, 1, 0, {{9, 80, 'q'}}},
        OutputCase{"BackspaceOnRow25NeverScrolls", 25, 2, "\b\b\b", 25, 1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
