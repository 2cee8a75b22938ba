/*
 * Turns the state of a terminal into googletest results whose failures say what was expected, what
 * was found and, through a dump, what the whole screen looked like. `ShowsRun` and `ShowsFrame`
 * reduce to `ShowsText`, which compares cell by cell and stops at the first mismatch.
 * `TerminalHandedBack` instead gathers every difference in cursor, pen, screen and line modes
 * before it fails. The functions don't wait for a condition, so the caller must first bring the
 * program to the state it wants checked.
 */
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
  // Reached only by a value outside the enumeration, as each kind returns from the switch.
  return "?";
}

// Gives the colour as stored and bold apart, as in "U+2592 in PC 4 bold on default", so a mismatch
// caused by bold counting as bright can be recognised.
std::string DescribeCell(const Cell& cell) {
  std::ostringstream out;
  out << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(cell.glyph) << std::dec << " in "
      << Describe(cell.fg) << (cell.bold ? " bold" : "") << " on " << Describe(cell.bg);
  return out.str();
}

// One cell against what it should be; an empty string when it is right.
std::string CellMismatch(const Cell& cell, char32_t glyph, int fg, int bg, bool bold_is_bright) {
  // A blank shows no foreground, so its colour is not compared. With fg 1 and bg 0 expected, a
  // space stored in grey on black passes, but one on blue fails.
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
    // Each code point is taken to fill one column, so the text must not hold double-width or
    // combining characters.
    const int c = col + static_cast<int>(i);
    std::string wrong = CellMismatch(terminal.CellAt(row, c), text[i], fg, bg, bold_is_bright);
    if (!wrong.empty()) {
      return testing::AssertionFailure()
             << "row " << row << ", column " << c << ": expected \"" << ToUtf8(text) << "\" from column "
             << col << " in " << fg << " on " << bg << ", found \""
             << terminal.Text(row, col, static_cast<int>(text.size())) << "\" and this cell " << wrong << "\n"
             << terminal.Dump();
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult ShowsRun(const PtyTerminal& terminal, int row, int col, int len, char32_t glyph,
                                  int fg, int bg, bool bold_is_bright) {
  // `len` must not be negative, since the cast would make it a huge size. A length of 0 gives an
  // empty run, which passes without looking at a cell.
  const std::u32string run(static_cast<std::size_t>(len), glyph);
  return ShowsText(terminal, row, col, run, fg, bg, bold_is_bright);
}

testing::AssertionResult ShowsFrame(const PtyTerminal& terminal, const std::vector<FramePiece>& frame,
                                    bool bold_is_bright) {
  for (const FramePiece& piece : frame) {
    testing::AssertionResult shown =
        ShowsText(terminal, piece.row, piece.col, piece.text, 1, 0, bold_is_bright);
    // The first wrong piece ends the check, and its message already has position and dump. An
    // empty frame passes.
    if (!shown) return shown;
  }
  return testing::AssertionSuccess();
}

namespace {

// Compares the four flag words and the control characters one by one and returns an empty string
// when they agree. Flags are written in octal with a leading 0, the way termios constants are
// usually given.
std::string ModesDifference(const termios& now, const termios& before) {
  std::ostringstream out;
  out << std::oct;
  if (now.c_iflag != before.c_iflag)
    out << " input flags 0" << now.c_iflag << " (before 0" << before.c_iflag << ")";
  if (now.c_oflag != before.c_oflag)
    out << " output flags 0" << now.c_oflag << " (before 0" << before.c_oflag << ")";
  if (now.c_cflag != before.c_cflag)
    out << " control flags 0" << now.c_cflag << " (before 0" << before.c_cflag << ")";
  if (now.c_lflag != before.c_lflag)
    out << " local flags 0" << now.c_lflag << " (before 0" << before.c_lflag << ")";
  out << std::dec;
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (now.c_cc[i] != before.c_cc[i]) {
      // `cc_t` is a character type, so without the conversion to int the stream would print a raw
      // control byte instead of its number.
      out << " control character " << i << " is " << int{now.c_cc[i]} << " (before " << int{before.c_cc[i]}
          << ")";
    }
  }
  return out.str();
}

}  // namespace

testing::AssertionResult TerminalHandedBack(const PtyTerminal& terminal) {
  const Cursor cursor = terminal.CursorState();
  const Cell pen = terminal.Pen();
  std::string wrong;
  if (!cursor.visible) wrong += " the cursor is hidden;";
  if (terminal.AltScreen()) wrong += " the alternate screen is still on;";
  if (terminal.MouseReported()) wrong += " the mouse is still reported;";
  if (pen.fg.kind != Colour::Kind::kDefault || pen.bg.kind != Colour::Kind::kDefault || pen.bold ||
      pen.blink || pen.reverse) {
    wrong += " the pen is not plain;";
  }
  const std::optional<termios> modes = terminal.Modes();
  if (!modes) {
    wrong += " the line modes cannot be read;";
  } else if (const std::string difference = ModesDifference(*modes, terminal.InitialModes());
             !difference.empty()) {
    wrong += " line modes:" + difference + ";";
  }
  if (wrong.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "terminal not handed back:" << wrong << "\n" << terminal.Dump();
}

testing::AssertionResult ShowsSignOff(const PtyTerminal& terminal, bool bold_is_bright) {
  if (auto blank = RowsBlank(terminal, 1, 1); !blank) return blank;
  // The product line fills 14 columns, so the next text starts at column 15 with its two leading
  // blanks. A background of -1 accepts whatever the terminal has by default.
  if (auto product = ShowsText(terminal, 2, 1, U"TWiNTALK v1.00", 11, -1, bold_is_bright); !product)
    return product;
  if (auto name = ShowsText(terminal, 2, 15, U"  Configuration Utility", 9, -1, bold_is_bright); !name)
    return name;
  // The wording of the credit is left open: every glyph on the row must be grey, and at least five
  // are needed for the row to count as filled.
  int credit = 0;
  for (int col = 1; col <= terminal.cols(); ++col) {
    const Cell cell = terminal.CellAt(3, col);
    if (cell.glyph == U' ') continue;
    ++credit;
    if (SeenForeground(cell, bold_is_bright) != 7) {
      return testing::AssertionFailure() << "the credit on row 3 is not grey at column " << col << "\n"
                                         << terminal.Dump();
    }
  }
  if (credit < 5) return testing::AssertionFailure() << "no credit on row 3\n" << terminal.Dump();
  if (auto rest = RowsBlank(terminal, 4, terminal.rows()); !rest) return rest;
  const Cursor cursor = terminal.CursorState();
  if (cursor.row != 6 || cursor.col != 1) {
    return testing::AssertionFailure() << "the cursor is at row " << cursor.row << ", column " << cursor.col
                                       << " instead of the start of row 6\n"
                                       << terminal.Dump();
  }
  return testing::AssertionSuccess();
}

// Looks at glyphs only, so blanks on a coloured background pass. If `from` is greater than `to`,
// no row is read and the result is success.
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
