/*
 * Turns the page into one string of terminal output: the clear string, then the rows above the
 * cursor, then a reset. Each cell's attribute becomes a style and its character a glyph. The row
 * writer remembers the last style sent, so a run of cells in one style carries its control strings
 * once.
 */
#include "platform/terminal/final_screen.h"

namespace tw::terminal {

namespace {

class RowWriter {
 public:
  RowWriter(const FinalScreenLook& look, const TerminalStrings& strings, std::string& out)
      : look_(look), strings_(strings), out_(out) {}

  void Put(std::uint8_t code, const CellStyle& style) {
    SetStyle(style);
    const Glyph& glyph = look_.glyphs.Of(code);
    switch (glyph.kind) {
      case Glyph::Kind::kUnicode: out_ += Utf8(glyph.character); break;
      case Glyph::Kind::kAcs:
        // The line-drawing set is switched on and off around each character, so text that follows
        // is never drawn in it.
        out_ += strings_.acs_on;
        out_.push_back(look_.acs.ByteOf(static_cast<char>(glyph.character)));
        out_ += strings_.acs_off;
        break;
      case Glyph::Kind::kAscii: out_.push_back(static_cast<char>(glyph.character)); break;
    }
  }

  void EndRow() {
    // Reset before the line break, so that a background colour cannot spread into the next line.
    // Clearing styled_ makes the next row's first cell send its full style.
    if (styled_) out_ += strings_.reset;
    styled_ = false;
    out_ += "\r\n";
  }

 private:
  void SetStyle(const CellStyle& style) {
    if (styled_ && current_ == style) return;
    const bool same_attributes = styled_ && current_.bold == style.bold && current_.blink == style.blink &&
                                 current_.reverse == style.reverse && current_.underline == style.underline;
    if (!same_attributes) {
      // Attributes can only be switched off all at once, and that drops the colours too.
      out_ += strings_.reset;
      if (style.bold) out_ += strings_.bold;
      if (style.blink) out_ += strings_.blink;
      if (style.reverse) out_ += strings_.reverse;
      if (style.underline) out_ += strings_.underline;
    }
    // After a reset both colours are sent again, even unchanged ones. With the same attributes,
    // going from 7 on 1 to 3 on 1 sends the foreground only.
    if (style.foreground >= 0 && strings_.foreground &&
        (!same_attributes || current_.foreground != style.foreground)) {
      out_ += strings_.foreground(style.foreground);
    }
    if (style.background >= 0 && strings_.background &&
        (!same_attributes || current_.background != style.background)) {
      out_ += strings_.background(style.background);
    }
    current_ = style;
    styled_ = true;
  }

  const FinalScreenLook& look_;
  const TerminalStrings& strings_;
  std::string& out_;
  bool styled_ = false;  // a style has been set on this row
  CellStyle current_;
};

}  // namespace

std::string FinalScreenText(const Screen& screen, const Palette& palette, const FinalScreenLook& look,
                            const TerminalStrings& strings) {
  const ColourMap colours(palette, look.colours);
  std::string out = strings.clear;
  RowWriter writer(look, strings, out);
  // The cursor's own row is left out: with the cursor on row 24, rows 1 to 23 are written; on row
  // 1, none.
  for (int row = 1; row < screen.cursor_row(); ++row) {
    const int last = LastShownColumn(screen, row);
    for (int column = 1; column <= last; ++column) {
      const Cell cell = screen.At(row, column);
      writer.Put(cell.character, colours.StyleOf(cell.attribute));
    }
    writer.EndRow();
  }
  out += strings.reset;
  return out;
}

}  // namespace tw::terminal
