/*
 * Checks that a shadow of the page reports just what differs from its last report: cells, cursor
 * position and cursor visibility, each on its own. The fixture takes one report while it is built,
 * so a test starts with the page already shown, changes the screen or palette, and takes the next.
 * Each report becomes the basis for the following one.
 */
#include "platform/terminal/page_shadow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::terminal {
namespace {

// A menu bar in white on blue over a grey-on-black page, shown once.
class PageShadowTest : public testing::Test {
 protected:
  PageShadowTest() {
    for (int column = 1; column <= kColumns; ++column) {
      screen_.Put(1, column, Cell{' ', MakeAttribute(15, 1)});
    }
    shown_ = shadow_.Take(screen_, palette_);
  }

  PageChanges Take() { return shadow_.Take(screen_, palette_); }

  Screen screen_;
  Palette palette_;
  PageShadow shadow_{ColourSupport{256, false}};
  PageChanges shown_;
};

TEST_F(PageShadowTest, FirstPresentationSendsEverything) {
  EXPECT_EQ(shown_.cells.size(), static_cast<std::size_t>(kRows * kColumns));
  EXPECT_TRUE(shown_.cursor_moved);
  EXPECT_TRUE(shown_.visibility_changed);
  // PC blue is 1 but ANSI blue is 4; bright white is 15 in both.
  EXPECT_EQ(shown_.cells.front().look, (CellLook{' ', CellStyle{15, 4, false, false, false}}));
}

TEST_F(PageShadowTest, NothingChangedSendsNothing) { EXPECT_TRUE(Take().empty()); }

TEST_F(PageShadowTest, OnlyTheChangedCellsAreSent) {
  screen_.Put(5, 7, Cell{'X', 0x07});
  // Still a blank, so the attribute alone has to count as a change.
  screen_.Put(25, 80, Cell{' ', MakeAttribute(7, 2)});
  screen_.Put(6, 1, Cell{' ', 0x07});  // written, but as it was
  const PageChanges changes = Take();
  ASSERT_EQ(changes.cells.size(), 2u);
  EXPECT_EQ(changes.cells[0].row, 5);
  EXPECT_EQ(changes.cells[0].column, 7);
  EXPECT_EQ(changes.cells[0].look.code, 'X');
  EXPECT_EQ(changes.cells[1].row, 25);
  EXPECT_EQ(changes.cells[1].column, 80);
  EXPECT_FALSE(changes.cursor_moved);
  // Taking the changes also records them as shown, so a second call has nothing left.
  EXPECT_TRUE(Take().empty());
}

// The cursor shown is the focus: where text output stands is no change.
TEST_F(PageShadowTest, FocusChangesAloneAreNoticed) {
  screen_.SetCursor(3, 4);
  EXPECT_TRUE(Take().empty());
  screen_.SetFocus(10, 20);
  PageChanges changes = Take();
  EXPECT_TRUE(changes.cells.empty());
  EXPECT_TRUE(changes.cursor_moved);
  EXPECT_FALSE(changes.visibility_changed);
  EXPECT_EQ(changes.cursor, (CursorLook{10, 20, true}));

  screen_.SetCursorVisible(false);
  changes = Take();
  EXPECT_FALSE(changes.cursor_moved);
  EXPECT_TRUE(changes.visibility_changed);
}

TEST_F(PageShadowTest, DimmingARegisterSendsOnlyTheCellsShownThroughIt) {
  // Only row 1 has blue in its attributes, so 80 cells change their look although no cell was
  // written.
  palette_.Write(Palette::RegisterOfColour(1), Rgb{0, 0, 30});
  const PageChanges changes = Take();
  ASSERT_EQ(changes.cells.size(), static_cast<std::size_t>(kColumns));
  EXPECT_TRUE(std::all_of(changes.cells.begin(), changes.cells.end(),
                          [](const CellChange& change) { return change.row == 1; }));
  // Entries 0-15 are the terminal's own colours; a register that has left its default is shown by
  // an entry from 16 up.
  EXPECT_GE(changes.cells.front().look.style.background, 16);
}

TEST_F(PageShadowTest, PaletteWriteThatChangesNoColourSendsNothing) {
  // Writing back the value just read must not count: the comparison is of resulting looks, not of
  // writes.
  palette_.Write(Palette::RegisterOfColour(1), palette_.Read(Palette::RegisterOfColour(1)));
  EXPECT_TRUE(Take().empty());
  palette_.Write(40, Rgb{1, 2, 3});  // a register no text colour uses
  EXPECT_TRUE(Take().empty());
}

TEST_F(PageShadowTest, InvalidateSendsEverythingAgain) {
  // After this the shadow counts nothing as shown, so even an unchanged page, cursor and
  // visibility are reported in full.
  shadow_.Invalidate();
  const PageChanges changes = Take();
  EXPECT_EQ(changes.cells.size(), static_cast<std::size_t>(kRows * kColumns));
  EXPECT_TRUE(changes.cursor_moved);
  EXPECT_TRUE(changes.visibility_changed);
}

}  // namespace
}  // namespace tw::terminal
