#include "platform/terminal/presenter.h"

#include <ncurses.h>

#include <algorithm>
#include <cwchar>
#include <utility>

namespace tw::terminal {

namespace {

bool SingleWidth(char32_t character) { return wcwidth(static_cast<wchar_t>(character)) == 1; }

}  // namespace

Presenter::Presenter(const Screen& screen, const Palette& palette, CursesTerminal& terminal)
    : PagePresenter(WindowSize{terminal.rows(), terminal.columns()}),
      screen_(screen),
      palette_(palette),
      terminal_(terminal),
      glyphs_(terminal.utf8(), terminal.acs(), SingleWidth),
      shadow_(terminal.colours()) {}

std::optional<WindowSize> Presenter::MeasureWindow() {
  terminal_.UpdateSize();
  return WindowSize{terminal_.rows(), terminal_.columns()};
}

void Presenter::ClearWindow() { werase(stdscr); }

void Presenter::WritePage(bool repaint) {
  const PageChanges* taken = &shadow_.Take(screen_, palette_);
  if (taken->empty() && !repaint) return;
  if (terminal_.colours().colours > 0) taken = &ReservePairs(*taken);
  const PageChanges& changes = *taken;
  if (repaint) clearok(curscr, TRUE);
  for (const CellChange& change : changes.cells) PutCell(change);
  const CursorLook& cursor = changes.cursor;
  if (repaint) curs_set(cursor.visible ? 0 : 1);  // curses skips a state it thinks is set
  if (changes.visibility_changed || repaint) curs_set(cursor.visible ? 1 : 0);
  wmove(stdscr, cursor.row - 1, cursor.column - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void Presenter::WriteNotice(const PlacedSizeNotice& notice, bool repaint) {
  if (repaint) clearok(curscr, TRUE);
  for (const PlacedNoticeLine& line : notice.lines) {
    mvwaddnstr(stdscr, line.row, line.column, line.text.c_str(), window().columns);
  }
  curs_set(0);
  wmove(stdscr, notice.cursor_row, notice.cursor_column);
  wnoutrefresh(stdscr);
  doupdate();
}

void Presenter::PutCell(const CellChange& change) {
  const CellLook& look = change.look;
  const Glyph& glyph = glyphs_.Of(look.code);
  attr_t attributes = A_NORMAL;
  if (look.style.bold) attributes |= A_BOLD;
  if (look.style.blink) attributes |= A_BLINK;
  if (look.style.reverse) attributes |= A_REVERSE;
  if (look.style.underline) attributes |= A_UNDERLINE;
  wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  if (glyph.kind == Glyph::Kind::kAcs) {
    attributes |= A_ALTCHARSET;
    text[0] = static_cast<unsigned char>(terminal_.acs().ByteOf(static_cast<char>(glyph.character)));
  }
  int pair = terminal_.colours().colours > 0 ? PairOf(look.style.foreground, look.style.background) : 0;
  cchar_t cell;
  setcchar(&cell, text, attributes, 0, &pair);
  mvwadd_wch(stdscr, change.row - 1, change.column - 1, &cell);
}

int Presenter::PairOf(int foreground, int background) {
  // Cells side by side mostly share their colours: the last answer first.
  if (last_pair_ > 0 && foreground == last_colours_.first && background == last_colours_.second) {
    return last_pair_;
  }
  const auto found = pairs_.find({foreground, background});
  int pair = 0;
  if (found != pairs_.end()) {
    pair = found->second;
  } else {
    pair = static_cast<int>(pairs_.size()) + 1;
    if (pair >= COLOR_PAIRS || init_extended_pair(pair, foreground, background) == ERR) return 0;
    pairs_.emplace(std::pair(foreground, background), pair);
  }
  last_colours_ = {foreground, background};
  last_pair_ = pair;
  return pair;
}

const PageChanges& Presenter::ReservePairs(const PageChanges& changes) {
  // Room for a new pair for every cell: nothing to count (the common case,
  // a terminal with thousands of pairs).
  if (static_cast<long>(pairs_.size() + changes.cells.size()) < COLOR_PAIRS) return changes;
  missing_.clear();  // keeps its room from the last frame
  for (const CellChange& change : changes.cells) {
    const CellStyle& style = change.look.style;
    if (!pairs_.contains({style.foreground, style.background})) {
      missing_.emplace_back(style.foreground, style.background);
    }
  }
  std::sort(missing_.begin(), missing_.end());
  const auto distinct = std::unique(missing_.begin(), missing_.end()) - missing_.begin();
  if (static_cast<long>(pairs_.size()) + distinct < COLOR_PAIRS) return changes;
  // The table is full of pairs from earlier frames (a long fade on a terminal
  // with few pairs): start it afresh and send every cell with its new pair,
  // so that no cell still on the screen keeps a pair that now means other
  // colours.
  pairs_.clear();
  last_pair_ = 0;
  shadow_.Invalidate();
  return shadow_.Take(screen_, palette_);
}

}  // namespace tw::terminal
