#include "screen_assertions.h"

#include <sstream>

namespace tw::e2e {

namespace {

std::string Describe(const Colour& colour) {
  switch (colour.kind) {
    case Colour::Kind::kDefault: return "default";
    case Colour::Kind::kPc: return "PC " + std::to_string(colour.pc);
    case Colour::Kind::kIndexed: return "index " + std::to_string(colour.index);
    case Colour::Kind::kRgb:
      return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
             std::to_string(colour.blue) + ")";
  }
  return "?";
}

std::string DescribeCell(const Cell& cell) {
  std::ostringstream out;
  out << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(cell.glyph) << std::dec << " in "
      << Describe(cell.fg) << (cell.bold ? " bold" : "") << " on " << Describe(cell.bg);
  return out.str();
}

// One cell against what it should be; an empty string when it is right.
std::string CellMismatch(const Cell& cell, char32_t glyph, int fg, int bg, bool bold_is_bright) {
  const bool blank = glyph == U' ';
  if (cell.glyph != glyph || (!blank && SeenForeground(cell, bold_is_bright) != fg) ||
      (bg >= 0 && PcColour(cell.bg) != bg)) {
    return DescribeCell(cell);
  }
  return "";
}

}  // namespace

testing::AssertionResult ShowsText(const PtyTerminal& terminal, int row, int col, std::u32string_view text,
                                   int fg, int bg, bool bold_is_bright) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    std::string wrong = CellMismatch(terminal.CellAt(row, c), text[i], fg, bg, bold_is_bright);
    if (!wrong.empty()) {
      return testing::AssertionFailure() << "row " << row << ", column " << c << ": expected \"" << ToUtf8(text)
                                         << "\" from column " << col << " in " << fg << " on " << bg
                                         << ", found \"" << terminal.Text(row, col, static_cast<int>(text.size()))
                                         << "\" and this cell " << wrong << "\n"
                                         << terminal.Dump();
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult ShowsRun(const PtyTerminal& terminal, int row, int col, int len, char32_t glyph, int fg,
                                  int bg, bool bold_is_bright) {
  const std::u32string run(static_cast<std::size_t>(len), glyph);
  return ShowsText(terminal, row, col, run, fg, bg, bold_is_bright);
}

testing::AssertionResult RowsBlank(const PtyTerminal& terminal, int from, int to) {
  const std::string blank(static_cast<std::size_t>(terminal.cols()), ' ');
  for (int row = from; row <= to; ++row) {
    if (terminal.Text(row, 1, terminal.cols()) != blank) {
      return testing::AssertionFailure() << "row " << row << " is not blank\n" << terminal.Dump();
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace tw::e2e
