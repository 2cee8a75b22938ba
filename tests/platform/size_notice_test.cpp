/*
 * Checks the notice shown while the terminal is smaller than the 80x25 page. SizeNoticeLines words
 * and wraps it for a number of rows and columns, PlaceSizeNotice centres the lines and sets the
 * cursor, and TakeNoticeEvent decides what an event does while the notice stands. Whether the
 * question about leaving is up is passed in and handed back with each event, and keys meant for
 * the page collect in a queue that the caller owns.
 */
#include "platform/size_notice.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/devices.h"

namespace tw {
namespace {

// Undoes the wrapping, so that a wording can be compared whatever its line breaks.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNoticeTest, SaysWhatIsNeededWhatThereIsAndHowToLeave) {
  EXPECT_EQ(SizeNoticeLines(20, 60),
            (std::vector<std::string>{"Please make the terminal at least 80x25; it is now 60x20",
                                      "Esc leaves without saving"}));
  EXPECT_EQ(SizeNoticeLines(20, 60, true), (std::vector<std::string>{"Leave without saving ? (y/n)"}));
}

TEST(SizeNoticeTest, NarrowTerminalsGetItWrappedAtWords) {
  // Even at 12 columns the notice takes eight lines, within the 10 rows, so the full wording is
  // kept at each width.
  for (const int width : {40, 25, 12}) {
    const std::vector<std::string> lines = SizeNoticeLines(10, width);
    // Two lines would be the notice unwrapped.
    EXPECT_GT(lines.size(), 2u) << width;
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), width) << line;
    EXPECT_EQ(Joined(lines), "Please make the terminal at least 80x25; it is now " + std::to_string(width) +
                                 "x10 Esc leaves without saving");
  }
}

// On a few rows the notice takes fewer, shorter lines, so that how to leave
// is never what falls off the bottom.
TEST(SizeNoticeTest, FewRowsGetAShorterWording) {
  // Wrapped apart, the two sentences would take six rows at this width; run on after a full stop
  // they take five.
  EXPECT_EQ(SizeNoticeLines(5, 20),
            (std::vector<std::string>{"Please make the", "terminal at least", "80x25; it is now",
                                      "20x5. Esc leaves", "without saving"}));
  EXPECT_EQ(SizeNoticeLines(4, 20),
            (std::vector<std::string>{"80x25 needed, now", "20x4. Esc leaves", "without saving"}));
  // 22 heights by 62 widths make 1364 sizes; ASSERT stops at the first wrong one instead of
  // reporting them all.
  for (int rows = 3; rows < 25; ++rows) {
    for (int columns = 18; columns < 80; ++columns) {
      const std::vector<std::string> lines = SizeNoticeLines(rows, columns);
      const std::string text = Joined(lines);
      ASSERT_LE(static_cast<int>(lines.size()), rows) << columns << "x" << rows << ": " << text;
      for (const std::string& line : lines) ASSERT_LE(static_cast<int>(line.size()), columns) << line;
      ASSERT_NE(text.find("80x25"), std::string::npos) << columns << "x" << rows << ": " << text;
      ASSERT_NE(text.find(std::to_string(columns) + "x" + std::to_string(rows)), std::string::npos) << text;
      // The phrase is 25 characters long, so the difference is 25 when the text ends with it.
      ASSERT_EQ(text.size() - text.rfind("Esc leaves without saving"), 25u)
          << columns << "x" << rows << ": " << text;
    }
  }
}

TEST(SizeNoticeTest, WordsLongerThanTheWidthAreCut) {
  // Fifteen words make fifteen lines, each cut to 4 characters. That is more than the 5 rows, so a
  // caller can't take it for granted that the result fits the window.
  EXPECT_EQ(SizeNoticeLines(5, 4),
            (std::vector<std::string>{"Plea", "make", "the", "term", "at", "leas", "80x2", "it", "is", "now",
                                      "4x5", "Esc", "leav", "with", "savi"}));
}

// Centred in the window, the cursor right after the question (or the last
// line), never outside the window, on a narrow window too.
TEST(SizeNoticeTest, StandsCentredWithTheCursorAfterTheQuestion) {
  struct Case {
    int rows, columns;
    bool asking;
    std::vector<PlacedNoticeLine> lines;
    int cursor_row, cursor_column;
  };
  // Rows and columns count from 0. In the first case (20 - 1) / 2 gives row 9, (60 - 28) / 2 gives
  // column 16, and the cursor goes to 16 + 28 = 44. Halves round down: two lines on 21 rows start
  // at row 9.
  const Case cases[] = {
      {20, 60, true, {{9, 16, "Leave without saving ? (y/n)"}}, 9, 44},
      {21,
       60,
       false,
       {{9, 2, "Please make the terminal at least 80x25; it is now 60x21"},
        {10, 17, "Esc leaves without saving"}},
       10,
       42},
      {6, 10, true, {{1, 2, "Leave"}, {2, 1, "without"}, {3, 1, "saving ?"}, {4, 2, "(y/n)"}}, 4, 7},
      // The last line fills the window: the cursor stays on its last column.
      {5, 5, true, {{0, 0, "Leave"}, {1, 0, "witho"}, {2, 0, "savin"}, {3, 2, "?"}, {4, 0, "(y/n)"}}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    const PlacedSizeNotice notice = PlaceSizeNotice(c.rows, c.columns, c.asking);
    ASSERT_EQ(notice.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(notice.lines[i].row, c.lines[i].row) << i;
      EXPECT_EQ(notice.lines[i].column, c.lines[i].column) << i;
      EXPECT_EQ(notice.lines[i].text, c.lines[i].text) << i;
    }
    EXPECT_EQ(notice.cursor_row, c.cursor_row);
    EXPECT_EQ(notice.cursor_column, c.cursor_column);
  }
}

TEST(SizeNoticeTest, KeysTypedMeanwhileWaitAndEscAsksWhetherToLeave) {
  // asking is the state before the event, asks the state after it.
  struct Case {
    const char* what;
    Event event;
    bool asking;
    bool asks;
    bool leaves;
    std::deque<Event> held;
  };
  // A key is held only while the size notice stands; with the question up, a letter that is no
  // answer is not kept for the page either.
  const Case cases[] = {
      {"a letter waits for the page", "a", false, false, false, {"a"}},
      {"an arrow too", key::kDown, false, false, false, {key::kDown}},
      {"Esc asks", key::kEsc, false, true, false, {}},
      {"a click on the notice is dropped", mouse::Click(3, 3), false, false, false, {}},
      {"a click on the question too", mouse::Click(3, 3), true, true, false, {}},
      {"y leaves", "y", true, true, true, {}},
      {"Y leaves", "Y", true, true, true, {}},
      {"n goes back to the notice", "n", true, false, false, {}},
      {"N too", "N", true, false, false, {}},
      {"Esc too", key::kEsc, true, false, false, {}},
      {"another key leaves the question standing", "a", true, true, false, {}},
  };
  for (const Case& each : cases) {
    std::deque<Event> held;
    const NoticeAnswer answer = TakeNoticeEvent(each.event, each.asking, held);
    EXPECT_EQ(answer.asking, each.asks) << each.what;
    EXPECT_EQ(answer.leave, each.leaves) << each.what;
    EXPECT_EQ(held, each.held) << each.what;
  }
}

}  // namespace
}  // namespace tw
