// The page in a back end's window whenever the program waits, or, while the
// window is smaller than the page, the notice that asks for a larger one
// instead, on any back end. The back end measures its window and writes to
// it; when and what to write is decided here once.
#pragma once

#include <optional>

#include "platform/screen.h"
#include "platform/size_notice.h"

namespace tw {

struct WindowSize {
  int rows = kRows;
  int columns = kColumns;
};

class PagePresenter {
 public:
  virtual ~PagePresenter() = default;
  PagePresenter(const PagePresenter&) = delete;
  PagePresenter& operator=(const PagePresenter&) = delete;

  // Brings the window up to date: what changed of the page, or the notice.
  void Present();
  // The window's contents are unknown (after a stop): redraw all of it.
  void RepaintAll();
  // The window changed size (or may have): the page again, or the notice.
  void Resized();
  // While true the program gets no keys: the SysOp cannot see what they do.
  bool too_small() const { return too_small_; }
  // The notice asks whether to leave without saving (Esc on it), or no longer.
  void AskToLeave(bool asking);
  bool asking_to_leave() const { return asking_; }
  // The window's size as last measured.
  WindowSize window() const { return window_; }

 protected:
  explicit PagePresenter(WindowSize window);

  // False once the window is given back to the SysOp.
  virtual bool Writable() const = 0;
  // The window's size now; nothing when the back end cannot tell.
  virtual std::optional<WindowSize> MeasureWindow() = 0;
  // Blanks all of the window, in the SysOp's own colours.
  virtual void ClearWindow() = 0;
  // The notice on the blank window, the cursor hidden where it stands.
  // Repaint: nothing of what the window shows is known.
  virtual void WriteNotice(const PlacedSizeNotice& notice, bool repaint) = 0;
  // What changed of the page since it was last written, and the cursor.
  virtual void WritePage(bool repaint) = 0;
  // Forgets what the window shows: the next WritePage writes all of the page.
  virtual void ForgetShown() = 0;

 private:
  void ShowNotice();

  WindowSize window_;
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool asking_ = false;
  bool repaint_ = false;
};

}  // namespace tw
