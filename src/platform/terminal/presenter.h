// Copies the page to the terminal whenever the program waits: only the cells
// whose look changed, then one update. While the terminal is smaller than the
// page, a notice asks for a bigger one instead.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/size_notice.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/terminal/glyphs.h"
#include "platform/terminal/page_shadow.h"

namespace tw::terminal {

class Presenter {
 public:
  Presenter(const Screen& screen, const Palette& palette, CursesTerminal& terminal);

  void Present();
  // The terminal's contents are unknown (after a stop): redraw all of it.
  void RepaintAll();
  // The terminal changed size: show the page again, or the notice.
  void Resized();
  // While true the program gets no keys: the SysOp cannot see what they do.
  bool too_small() const { return too_small_; }
  // The notice asks whether to leave without saving (Esc on it), or no longer.
  void AskToLeave(bool asking);
  bool asking_to_leave() const { return asking_; }

  const GlyphTable& glyphs() const { return glyphs_; }

 private:
  void ShowNotice();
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
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool asking_ = false;
  bool repaint_ = false;
  // The pairs set up so far, numbered from 1 in the order they were needed.
  // The program keeps the table itself: curses' own allocator loses freed
  // pairs once the terminal's default colours are in use.
  std::map<std::pair<int, int>, int> pairs_;
  std::vector<std::pair<int, int>> missing_;  // ReservePairs' scratch, kept between frames
  std::pair<int, int> last_colours_{};        // PairOf's last answer (0: none)
  int last_pair_ = 0;
};

}  // namespace tw::terminal
