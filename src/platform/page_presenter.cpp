/*
 * Chooses at each Present between the page and the size notice: the page goes through WritePage
 * every time, the notice only while notice_shown_ is false, and Resized is the one state change
 * that presents by itself.
 */
#include "platform/page_presenter.h"

namespace tw {

namespace {

bool TooSmall(WindowSize window) { return window.rows < kRows || window.columns < kColumns; }

}  // namespace

PagePresenter::PagePresenter(WindowSize window) : window_(window), too_small_(TooSmall(window)) {}

void PagePresenter::Present() {
  if (!Writable()) return;
  if (too_small_) {
    if (!notice_shown_) ShowNotice();
    return;
  }
  WritePage(repaint_);
  repaint_ = false;
}

void PagePresenter::RepaintAll() {
  repaint_ = true;
  notice_shown_ = false;
  ForgetShown();
}

void PagePresenter::AskToLeave(bool asking) {
  if (asking == asking_) return;
  asking_ = asking;
  notice_shown_ = false;
}

void PagePresenter::Resized() {
  const std::optional<WindowSize> measured = MeasureWindow();
  if (!measured) return;
  window_ = *measured;
  too_small_ = TooSmall(window_);
  // A question left open would otherwise come back with the next notice, after the page had been
  // in use again.
  if (!too_small_) asking_ = false;
  notice_shown_ = false;
  // Whatever stood outside the page or in the notice goes; the page comes back whole.
  ClearWindow();
  ForgetShown();
  Present();
}

void PagePresenter::ShowNotice() {
  ClearWindow();
  WriteNotice(PlaceSizeNotice(window_.rows, window_.columns, asking_), repaint_);
  notice_shown_ = true;
  repaint_ = false;
  // The notice stands where the page was, so the first WritePage after it must write every cell.
  ForgetShown();
}

}  // namespace tw
