// Writes the page to the terminal through curses: only the cells whose look
// changed, then one update; or the notice that asks for a larger terminal.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/page_presenter.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/size_notice.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/terminal/glyphs.h"
#include "platform/terminal/page_shadow.h"

namespace tw::terminal {

class Presenter : public PagePresenter {
 public:
  Presenter(const Screen& screen, const Palette& palette, CursesTerminal& terminal);

  const GlyphTable& glyphs() const { return glyphs_; }

 private:
  bool Writable() const override { return !terminal_.ended(); }
  std::optional<WindowSize> MeasureWindow() override;
  void ClearWindow() override;
  void WriteNotice(const PlacedSizeNotice& notice, bool repaint) override;
  void WritePage(bool repaint) override;
  void ForgetShown() override { shadow_.Invalidate(); }
  void PutCell(const CellChange& change);
  // The colour pair of a foreground and background, set up on first use.
  int PairOf(int foreground, int background);
  // Makes room when the cells of this presentation need more pairs than are
  // free; the changes to present then (all of the page, after a fresh start).
  const PageChanges& ReservePairs(const PageChanges& changes);

  const Screen& screen_;
  const Palette& palette_;
  CursesTerminal& terminal_;
  GlyphTable glyphs_;
  PageShadow shadow_;
  // The pairs set up so far, numbered from 1 in the order they were needed.
  // The program keeps the table itself: curses' own allocator loses freed
  // pairs once the terminal's default colours are in use.
  std::map<std::pair<int, int>, int> pairs_;
  std::vector<std::pair<int, int>> missing_;  // ReservePairs' scratch, kept between frames
  std::pair<int, int> last_colours_{};        // PairOf's last answer (0: none)
  int last_pair_ = 0;
};

}  // namespace tw::terminal
