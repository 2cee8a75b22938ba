// The keyboard and the clock of a real machine, written once for both back
// ends: a key comes from the back end's decoder, or from those held while the
// window was too small to show the page, and every wait is the back end's
// one sleep on its input (a signal or a console event may end it).
#pragma once

#include <ctime>
#include <deque>
#include <optional>
#include <string>

#include "platform/decoded_events.h"
#include "platform/devices.h"
#include "platform/page_presenter.h"

namespace tw {

class WaitingKeyboard : public Keyboard, public Clock {
 public:
  // `window`: what the SysOp calls the window the page shows in ("terminal").
  explicit WaitingKeyboard(const char* window) : window_(window) {}

  Event ReadEvent() final;
  bool KeyWaiting() final;
  void Flush() final;
  void WaitForInput() final;
  void Wait(double seconds) final;
  bool WaitUnlessKey(double seconds) final;
  double Now() final;
  std::tm LocalTime() final;

 protected:
  // The steady clock every wait measures on (a test's back end gives its own).
  virtual double SteadySeconds();
  // Sleeps until input arrives, `until` passes (never, without it) or
  // something else wakes the back end, and takes what arrived. Throws
  // ProgramEnd when that ends the program.
  virtual void Sleep(std::optional<double> until) = 0;
  // Takes the input already waiting, without sleeping.
  virtual void ReadWaitingInput() = 0;
  // The keys the back end has decoded.
  virtual DecodedEvents& decoded() = 0;
  // What shows the page, or the notice while the window is too small: the
  // program then gets no keys, as the SysOp cannot see what they would do.
  virtual PagePresenter& presenter() = 0;

  // The milliseconds a sleep may last to wake at `until` (at most an hour),
  // rounded up: waking a little early would only spin through another sleep.
  int MillisecondsUntil(double until);

  bool KeyReady() { return !presenter().too_small() && (!held_.empty() || decoded().HasEvent()); }
  // While the size notice shows: keys are held for later, Esc asks whether
  // to leave (and is never held), clicks are dropped.
  void TakeNoticeKeys();
  // Throws the Interruption when the SysOp left at the size notice.
  void EndIfLeftAtNotice() const;

  // Keys typed while the window was too small, for when it is large again.
  std::deque<Event> held_;
  bool left_at_notice_ = false;  // y to the size notice's question

 private:
  const char* window_;
};

}  // namespace tw
