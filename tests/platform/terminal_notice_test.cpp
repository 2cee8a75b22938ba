/*
 * Checks the notice shown when the terminal is too small for the page: SizeNoticeLines takes the
 * rows, the columns and whether to ask about leaving, and gives lines that fit the width.
 */
#include <gtest/gtest.h>

#include "platform/terminal/presenter.h"

namespace tw::terminal {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNoticeTest, SaysWhatIsNeededWhatThereIsAndHowToLeave) {
  // The arguments are rows and then columns, but the text names columns first: (20, 60) reads
  // "60x20".
  EXPECT_EQ(SizeNoticeLines(20, 60), (std::vector<std::string>{"Please make the terminal at least 80x25; it is now 60x20",
                                                               "Esc leaves without saving"}));
  EXPECT_EQ(SizeNoticeLines(20, 60, true), (std::vector<std::string>{"Leave without saving ? (y/n)"}));
}

TEST(SizeNoticeTest, NarrowTerminalsGetItWrappedAtWords) {
  for (const int width : {40, 25, 12}) {
    const std::vector<std::string> lines = SizeNoticeLines(10, width);
    // Unwrapped, the notice has two lines, so more than two shows that it was wrapped.
    EXPECT_GT(lines.size(), 2u) << width;
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), width) << line;
    EXPECT_EQ(Joined(lines), "Please make the terminal at least 80x25; it is now " + std::to_string(width) +
                                 "x10 Esc leaves without saving");
  }
}

TEST(SizeNoticeTest, WordsLongerThanTheWidthAreCut) {
  // Even "it is" needs five columns, so each word stands alone. A longer word loses its end
  // instead of going on in the next line: "80x25;" becomes "80x2".
  EXPECT_EQ(SizeNoticeLines(5, 4), (std::vector<std::string>{"Plea", "make", "the", "term", "at", "leas", "80x2",
                                                              "it", "is", "now", "4x5", "Esc", "leav", "with",
                                                              "savi"}));
}

}  // namespace
}  // namespace tw::terminal
