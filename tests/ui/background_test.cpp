/*
 * Checks the main screen image cell by cell, then the call that draws it. The fixture decodes the
 * image onto a page full of markers before each test, so a test can tell cells the decoder wrote
 * from cells it skipped. The fixture's tests only read that page or the image bytes, going through
 * the menu bar, the shaded backdrop, the logo and the message row. The last test uses a console
 * instead and takes a direct decode as the standard for RedrawBackground.
 */
#include "ui/background.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/dos_console.h"
#include "platform/screen.h"
#include "support/headless_machine.h"
#include "ui/crunched_image.h"
#include "ui/main_screen_image.h"
#include "ui/menu_layout.h"

namespace tw {
namespace {

// Marks cells left untouched: no image used here draws this control character.
constexpr Cell kMarker{0x01, 0xEE};

constexpr std::uint8_t kShade = 0xB1;
constexpr std::uint8_t kBackdrop = MakeAttribute(8, 0);
constexpr int kMessageRow = 23;

// The background as the SysOp sees it, decoded onto a page full of markers.
class MainScreenImageTest : public testing::Test {
 protected:
  // The markers must go in first, as the image is drawn over them. Offset 0 puts its first cell at
  // row 1, column 1.
  MainScreenImageTest() {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) screen_.Put(row, column, kMarker);
    }
    DecodeCrunchedImage(screen_.bytes(), MainScreenImage(), 0);
  }

  Cell At(int row, int column) const { return screen_.At(row, column); }
  std::string Text(int row, int column, int length) const {
    return test::TextAt(screen_, row, column, length);
  }

  Screen screen_;
};

TEST_F(MainScreenImageTest, DrawsEveryCellOfRows1To23AndNothingBelow) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      // Rows 24 and 25 must keep the marker: even blanks drawn there would fail.
      if (row <= kMessageRow) {
        EXPECT_NE(At(row, column), kMarker);
      } else {
        EXPECT_EQ(At(row, column), kMarker);
      }
    }
  }
}

TEST_F(MainScreenImageTest, HeaderDescribesAFiftyRowDrawingAndTheWholeStream) {
  const std::span<const std::uint8_t> image = MainScreenImage();
  const std::optional<CrunchedHeader> header = ReadCrunchedHeader(image);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 80);
  EXPECT_EQ(header->depth, 50);
  // The length field leaves out the header, so the two together account for every byte.
  EXPECT_EQ(static_cast<std::size_t>(header->length), image.size() - kCrunchedHeaderBytes);
  // Row 23 ends with its own new-line code, then come the 27 empty rows of the drawing.
  const auto last_drawn =
      std::find_if(image.rbegin(), image.rend(), [](std::uint8_t code) { return code != 0x18; });
  EXPECT_EQ(last_drawn - image.rbegin(), 28);
}

TEST_F(MainScreenImageTest, MenuBarCarriesTheTitlesAtTheirColumns) {
  // Each title where its menu opens, as the menus' description places it.
  std::string expected(kColumns, ' ');
  // Columns count from 1 and string positions from 0. Each title replaces as many blanks as it has
  // characters, so the line keeps its width.
  for (const MenuLayout& menu : kMenuLayouts) {
    expected.replace(static_cast<std::size_t>(menu.title_column - 1), std::string_view(menu.title).size(),
                     menu.title);
  }
  EXPECT_EQ(Text(1, 1, kColumns), expected);
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(At(1, column).attribute, MakeAttribute(15, 1)) << "column " << column;
  }
}

TEST_F(MainScreenImageTest, BackdropIsShadedAroundTheLogo) {
  for (int row = 2; row <= 22; ++row) {
    // The logo takes rows 10 to 13, columns 11 to 70, with ten shaded columns on either side.
    const bool logo_row = row >= 10 && row <= 13;
    for (int column = 1; column <= kColumns; ++column) {
      if (logo_row && column >= 11 && column <= 70) continue;
      EXPECT_EQ(At(row, column), (Cell{kShade, kBackdrop})) << "row " << row << " column " << column;
    }
  }
}

TEST_F(MainScreenImageTest, LogoIsSingleLineBoxDrawingOnBlack) {
  // CP437 codes of the single-line box pieces and the blank; the crossing, 0xC5, is not among
  // them.
  const std::set<std::uint8_t> allowed = {' ', 0xB3, 0xB4, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xD9, 0xDA};
  int lines = 0, dark = 0, grey = 0, white = 0;
  for (int row = 10; row <= 13; ++row) {
    for (int column = 11; column <= 70; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      const Cell cell = At(row, column);
      EXPECT_TRUE(allowed.count(cell.character));
      if (cell.character != ' ') ++lines;
      // Case labels must be constants, which works because MakeAttribute can be evaluated at
      // compile time.
      switch (cell.attribute) {
        case MakeAttribute(8, 0): ++dark; break;
        case MakeAttribute(7, 0): ++grey; break;
        case MakeAttribute(15, 0): ++white; break;
        default: ADD_FAILURE() << "attribute " << int{cell.attribute};
      }
      // The highlight is on lines, never on blanks.
      if (cell.attribute != MakeAttribute(8, 0)) {
        EXPECT_NE(cell.character, ' ');
      }
    }
  }
  // Eight letters make a good deal of line work.
  EXPECT_GT(lines, 100);
  // Blanks count as dark too, as they may carry no other attribute.
  EXPECT_GT(dark, grey + white);
  EXPECT_GT(grey, 0);
  EXPECT_GT(white, 0);
}

TEST_F(MainScreenImageTest, LogoIsLitFromTheTopLeft) {
  // Row 10 holds only the letters' upper edges, row 13 only their lower ones.
  int top_lines = 0;
  for (int column = 11; column <= 70; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    if (At(10, column).character != ' ') {
      ++top_lines;
      EXPECT_EQ(At(10, column).attribute, MakeAttribute(15, 0));
    }
    // Blank cells are checked as well, so no bright white may appear in row 13 at all.
    EXPECT_NE(At(13, column).attribute, MakeAttribute(15, 0));
  }
  // Without this a blank row 10 would pass the loop above.
  EXPECT_GT(top_lines, 30);
}

TEST_F(MainScreenImageTest, MessageRowIsABlueStripWithTheCredit) {
  for (int column = 1; column <= 59; ++column) {
    EXPECT_EQ(At(kMessageRow, column), (Cell{' ', MakeAttribute(8, 1)})) << "column " << column;
  }
  const std::string credit = Text(kMessageRow, 60, 21);
  EXPECT_NE(credit.front(), ' ');  // it fills columns 60-80 exactly
  EXPECT_NE(credit.back(), ' ');
  for (int column = 60; column <= kColumns; ++column) {
    const Cell cell = At(kMessageRow, column);
    EXPECT_GE(cell.character, 0x20) << "column " << column;
    EXPECT_LT(cell.character, 0x7F) << "column " << column;
    EXPECT_EQ(cell.attribute, MakeAttribute(9, 1)) << "column " << column;
  }
}

TEST(RedrawBackgroundTest, DrawsTheImageAndKeepsColoursAndCursor) {
  test::HeadlessMachine machine;
  DosConsole console(machine.screen(), machine);
  console.PrintAt(2, 3, 11, 0, "a pull-down box");
  // Row 24 lies below the image and must survive, while the text on row 2 must be drawn over.
  console.PrintAt(24, 1, 14, 4, "row 24 is not the background's");
  // Colours and cursor are set last, to values the printing above did not use, so a redraw that
  // changed them would show.
  console.SetColours(12, 3);
  console.GoTo(7, 33);
  // Copied before the redraw and with the printed texts in it, so the comparison also covers the
  // cells the image leaves alone.
  Page expected = machine.screen().page();
  DecodeCrunchedImage(expected, MainScreenImage(), 0);

  RedrawBackground(console);

  EXPECT_TRUE(machine.screen().page() == expected);
  EXPECT_EQ(test::TextAt(machine.screen(), 24, 1, 30), "row 24 is not the background's");
  EXPECT_EQ(machine.screen().At(2, 3), (Cell{kShade, kBackdrop}));
  EXPECT_EQ(console.attribute(), MakeAttribute(12, 3));
  EXPECT_EQ(machine.screen().cursor_row(), 7);
  EXPECT_EQ(machine.screen().cursor_column(), 33);
}

}  // namespace
}  // namespace tw
