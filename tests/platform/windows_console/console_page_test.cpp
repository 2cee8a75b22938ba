/*
 * Checks how a PC text page is turned into what a Windows console is given to write. The
 * conversions map a PC attribute, character code or palette to the console's own form, in colour
 * or in greys alone. ConsolePageShadow remembers the page it last took, so that each Take returns
 * only the changed span of each row and whether the caret moved or changed its visibility;
 * Invalidate makes it forget. FinalRows gives the rows above the cursor, trimmed of trailing
 * blanks.
 */
#include "platform/windows_console/console_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"

namespace tw::windows {
namespace {

// The console's own attribute bits, as its documentation names them.
constexpr std::uint16_t kForegroundBlue = 0x01, kForegroundGreen = 0x02, kForegroundRed = 0x04,
                        kForegroundIntensity = 0x08, kBackgroundBlue = 0x10, kBackgroundGreen = 0x20,
                        kBackgroundRed = 0x40, kBackgroundIntensity = 0x80;

TEST(ConsolePageTest, ThePcAttributeBecomesTheConsoleAttribute) {
  struct Case {
    std::uint8_t pc;
    std::uint16_t console;
  };
  // Both forms number the colours by the same bits, blue 1, green 2, red 4 and bright 8, with the
  // background four bits higher. So 12 on 1 with blink is 0x0C, 0x10 and 0x80 together, 0x9C.
  const Case cases[] = {
      {MakeAttribute(7, 0), kForegroundRed | kForegroundGreen | kForegroundBlue},
      {MakeAttribute(1, 0), kForegroundBlue},
      {MakeAttribute(4, 0), kForegroundRed},
      {MakeAttribute(14, 1), kForegroundRed | kForegroundGreen | kForegroundIntensity | kBackgroundBlue},
      {MakeAttribute(15, 3), 0x0F | kBackgroundGreen | kBackgroundBlue},
      {MakeAttribute(0, 4), kBackgroundRed},
      // The console cannot blink: blink shows as the bright background.
      {MakeAttribute(12, 1, true),
       kForegroundRed | kForegroundIntensity | kBackgroundBlue | kBackgroundIntensity},
      {MakeAttribute(0, 0, true), kBackgroundIntensity},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(ConsoleAttributeOf(each.pc), each.console) << "attribute " << int{each.pc};
  }
}

// Without colour: grey or white on black, reversed on any other background,
// so the menus' parts stand apart as on a monochrome terminal.
TEST(ConsolePageTest, WithoutColourEachPartOfTheMenusStandsApartInGreysAlone) {
  constexpr std::uint16_t kGrey = 0x07, kWhite = 0x0F;
  // Both have a black foreground: kOnGrey is 0x70 and kOnWhite is 0xF0.
  constexpr std::uint16_t kOnGrey = kGrey << 4, kOnWhite = kOnGrey | kBackgroundIntensity;
  struct Case {
    const char* part;
    std::uint8_t pc;
    std::uint16_t console;
  };
  // On black the foreground chooses between white and grey; 8 is grey although its bright bit is
  // set. On another background the foreground no longer matters: 15 on 1 and 12 on 1 both give
  // 0x70. Blink is dropped rather than shown as a bright background, which would make the last
  // case look reversed.
  const Case cases[] = {
      {"a label", MakeAttribute(11, 0), kWhite},
      {"a value", MakeAttribute(15, 0), kWhite},
      {"what is typed into a field", MakeAttribute(12, 0), kWhite},
      {"a dimmed item", MakeAttribute(8, 0), kGrey},
      {"a box border", MakeAttribute(1, 0), kGrey},
      {"the highlight", MakeAttribute(15, 1), kOnGrey},
      {"a warning on the message row", MakeAttribute(12, 1), kOnGrey},
      {"the open menu's title", MakeAttribute(15, 3), kOnWhite},
      {"on grey", MakeAttribute(0, 7), kOnWhite},
      {"on red", MakeAttribute(14, 4), kOnGrey},
      {"blinking (the console cannot)", MakeAttribute(15, 0, true), kWhite},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(MonochromeAttributeOf(each.pc), each.console) << each.part;
    // Checks the same attribute through ConsoleCellOf, so that the cell conversion cannot fall
    // back on the colour mapping when greys are asked for.
    EXPECT_EQ(ConsoleCellOf(Cell{'A', each.pc}, ConsoleColours::kMonochrome),
              (ConsoleCell{u'A', each.console}))
        << each.part;
  }
  // No attribute shows a colour: every foreground and background is black, grey or white.
  for (int pc = 0; pc < 256; ++pc) {
    const std::uint16_t console = MonochromeAttributeOf(static_cast<std::uint8_t>(pc));
    // The two halves of the byte are the foreground and background: 0x70 splits into 0 and 7.
    // Colour 8, the dark grey, is not allowed either.
    for (const int part : {console & 0x0F, (console >> 4) & 0x0F})
      EXPECT_TRUE(part == 0 || part == 7 || part == 15) << "attribute " << pc << " shows " << console;
  }
}

TEST(ConsolePageTest, WithoutColourThePageAndTheFinalRowsAreWrittenInGreys) {
  Screen screen;
  screen.Put(1, 1, Cell{'X', MakeAttribute(15, 1)});
  screen.Put(2, 1, Cell{'Y', MakeAttribute(14, 0)});
  // The cursor's row sets where the final rows end: with the cursor on row 3, FinalRows gives rows
  // 1 and 2.
  screen.SetCursor(3, 1);
  ConsolePageShadow shadow(ConsoleColours::kMonochrome);
  const ConsoleFrame frame = shadow.Take(screen);
  // A new shadow has nothing to compare with, so its first frame holds every row, and spans[0] is
  // row 1.
  ASSERT_EQ(frame.spans.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(frame.spans[0].cells[0], (ConsoleCell{u'X', 0x70}));
  EXPECT_EQ(frame.spans[1].cells[0], (ConsoleCell{u'Y', 0x0F}));
  const auto rows = FinalRows(screen, ConsoleColours::kMonochrome);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], (ConsoleCell{u'X', 0x70}));
  EXPECT_EQ(rows[1][0], (ConsoleCell{u'Y', 0x0F}));
}

TEST(ConsolePageTest, EachCodeShowsItsCp437GlyphAsOneUtf16Unit) {
  struct Case {
    std::uint8_t code;
    char16_t glyph;
  };
  // Codes that are control characters in ASCII, such as 0x01 and 0x7F, must show their glyphs.
  // Code 0 becomes a space, and 0xFF a no-break space.
  const Case cases[] = {{'A', u'A'},  {0xC9, u'╔'}, {0xCD, u'═'},     {0xB1, u'▒'},
                        {0x01, u'☺'}, {0x84, u'ä'}, {0xE1, u'ß'},     {0xFE, u'■'},
                        {0x7F, u'⌂'}, {0x00, u' '}, {0xFF, u'\u00A0'}};
  for (const Case& each : cases) {
    EXPECT_EQ(ConsoleCellOf(Cell{each.code, 0x1E}), (ConsoleCell{each.glyph, 0x1E}))
        << "code " << int{each.code};
  }
}

// A RowSpan's position without its cells, so that a test can compare where a frame writes apart
// from what it writes. Rows and columns count from 1, and last_column is included.
struct Span {
  int row, first_column, last_column;
  friend bool operator==(const Span&, const Span&) = default;
};

std::vector<Span> SpansOf(const ConsoleFrame& frame) {
  std::vector<Span> spans;
  for (const RowSpan& span : frame.spans) {
    // Since both ends are included, a span from column 40 to 44 must carry five cells.
    EXPECT_EQ(span.cells.size(), static_cast<std::size_t>(span.last_column - span.first_column + 1));
    spans.push_back(Span{span.row, span.first_column, span.last_column});
  }
  return spans;
}

std::vector<Span> EveryRowWhole() {
  std::vector<Span> spans;
  for (int row = 1; row <= kRows; ++row) spans.push_back(Span{row, 1, kColumns});
  return spans;
}

// A row is written from its first changed cell to its last, and nothing of
// the rows that did not change: a moving highlight rewrites two items.
TEST(ConsolePageTest, OnlyTheChangedSpanOfEachRowIsWritten) {
  Screen screen;
  ConsolePageShadow shadow;
  const ConsoleFrame first = shadow.Take(screen);
  ASSERT_EQ(SpansOf(first), EveryRowWhole());
  EXPECT_TRUE(first.cursor_moved);
  // Take also records the page as written, which is why a second call on the same screen has
  // nothing to return.
  EXPECT_TRUE(shadow.Take(screen).empty()) << "an idle wait writes nothing";

  // The last cell of row 3 and the first of row 4 follow each other on the page but must stay two
  // spans, as a span never crosses rows.
  screen.Put(3, 80, Cell{'x', 0x1F});
  screen.Put(4, 1, Cell{'y', 0x07});
  screen.Put(10, 40, Cell{' ', 0x70});  // only the colour changed
  screen.Put(10, 44, Cell{'z', 0x70});
  screen.Put(12, 5, Cell{' ', 0x07});  // written, but as it was
  const ConsoleFrame frame = shadow.Take(screen);
  // Row 10 changed at columns 40 and 44 only, and gets one span across both. Row 12 is absent
  // because cells are compared by content, not by whether they were put.
  EXPECT_EQ(SpansOf(frame), (std::vector<Span>{{3, 80, 80}, {4, 1, 1}, {10, 40, 44}}));
  ASSERT_EQ(frame.spans.size(), 3u);
  EXPECT_EQ(frame.spans[0].cells[0], (ConsoleCell{u'x', 0x1F}));
  EXPECT_EQ(frame.spans[1].cells[0], (ConsoleCell{u'y', 0x07}));
  // The unchanged cells inside a span are written as they stand.
  EXPECT_EQ(frame.spans[2].cells,
            (std::vector<ConsoleCell>{{u' ', 0x70}, {u' ', 0x07}, {u' ', 0x07}, {u' ', 0x07}, {u'z', 0x70}}));
  EXPECT_FALSE(frame.cursor_moved);
}

// The caret stands on the focus: where text output stands moves nothing.
TEST(ConsolePageTest, TheCaretIsWrittenWhenTheFocusMovesOrTheCursorShowsOrHides) {
  Screen screen;
  ConsolePageShadow shadow;
  // Uses up the first, full frame, so that the frames below show only what the cursor calls
  // change.
  shadow.Take(screen);
  screen.SetCursor(3, 4);
  EXPECT_TRUE(shadow.Take(screen).empty());
  screen.SetFocus(5, 7);
  ConsoleFrame frame = shadow.Take(screen);
  EXPECT_TRUE(frame.spans.empty());
  EXPECT_TRUE(frame.cursor_moved);
  EXPECT_FALSE(frame.visibility_changed);
  EXPECT_EQ(frame.cursor, (CursorLook{5, 7, true}));
  screen.SetCursorVisible(false);
  frame = shadow.Take(screen);
  EXPECT_FALSE(frame.cursor_moved);
  EXPECT_TRUE(frame.visibility_changed);
  EXPECT_FALSE(frame.cursor.visible);
  // After Invalidate everything counts as unwritten: all rows return and both cursor flags are
  // set, though the screen itself did not change.
  shadow.Invalidate();
  frame = shadow.Take(screen);
  EXPECT_EQ(SpansOf(frame), EveryRowWhole());
  EXPECT_TRUE(frame.cursor_moved && frame.visibility_changed);
}

ColourTable SysOpColours() {
  ColourTable table{};
  // Gives 16 different entries with unequal bytes, from 0x00010203 to 0x00F1F2F3, so a mixed-up
  // index or swapped red and blue shows as a wrong value.
  for (int i = 0; i < 16; ++i) table[i] = 0x00101010u * static_cast<std::uint32_t>(i) + 0x00010203u;
  return table;
}

TEST(ConsolePageTest, TheColourTableKeepsTheSysOpsColoursUntilTheProgramChangesARegister) {
  Palette palette;
  const ColourTable sysop = SysOpColours();
  EXPECT_EQ(ColourTableOf(palette, sysop), sysop);

  palette.Write(Palette::RegisterOfColour(1), Rgb{63, 0, 0});     // blue turned red
  palette.Write(Palette::RegisterOfColour(6), Rgb{0, 21, 42});    // brown is register 20
  palette.Write(Palette::RegisterOfColour(15), Rgb{32, 32, 32});  // white dimmed
  // Palette levels run from 0 to 63 and are stretched to 0 to 255: 21 becomes 0x55, 42 becomes
  // 0xAA and 32 becomes 0x82. Blue goes into the third byte, so Rgb{0, 21, 42} turns into
  // 0x00AA5500. Entries whose registers were not changed keep the SysOp's colour.
  ColourTable expected = sysop;
  expected[1] = 0x000000FF;  // red in the low byte
  expected[6] = 0x00AA5500;
  expected[15] = 0x00828282;
  EXPECT_EQ(ColourTableOf(palette, sysop), expected);

  // The fade back to the start-up values gives the SysOp's own colours again.
  for (int colour = 0; colour < 16; ++colour) {
    const int reg = Palette::RegisterOfColour(colour);
    // The value decides, not the fact that a register was written: once it equals its default
    // again, the SysOp's entry comes back.
    palette.Write(reg, Palette::Defaults()[reg]);
  }
  EXPECT_EQ(ColourTableOf(palette, sysop), sysop);
}

TEST(ConsolePageTest, TheFinalRowsAreThoseAboveTheCursorWithoutTheirTrailingBlanksOnBlack) {
  Screen screen;
  const char hello[] = "Hello";
  for (int i = 0; i < 5; ++i) screen.Put(1, 1 + i, Cell{static_cast<std::uint8_t>(hello[i]), 0x0E});
  screen.Put(2, 10, Cell{' ', MakeAttribute(7, 1)});  // a blank on blue is shown
  screen.Put(2, 11, Cell{0xFF, 0x07});                // 255 is a blank
  screen.Put(4, 1, Cell{'z', 0x07});                  // at the cursor's row: not shown
  screen.SetCursor(4, 1);
  const auto rows = FinalRows(screen);
  // Row 3 is blank but lies above the cursor, so it stays as an empty row instead of being
  // dropped.
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].size(), 5u);
  EXPECT_EQ(rows[0][4], (ConsoleCell{u'o', 0x0E}));
  // Row 2 ends at column 10: the blank on blue there is kept, and so are the nine blanks before
  // it, while code 255 on black in column 11 is trimmed.
  ASSERT_EQ(rows[1].size(), 10u);
  EXPECT_EQ(rows[1][9], (ConsoleCell{u' ', 0x17}));
  EXPECT_TRUE(rows[2].empty());
}

}  // namespace
}  // namespace tw::windows
