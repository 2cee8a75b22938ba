/*
 * Builds key reading and timed waits on what the back end supplies: its sleep, its decoder and its
 * presenter. ReadEvent and KeyWaiting first take pending input, then let KeyReady decide whether
 * the program may see a key. Held keys go out before decoded ones, since they were typed earlier.
 * The waits loop because a sleep can end before its deadline.
 */
#include "platform/waiting_keyboard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/back_end.h"
#include "platform/local_time.h"
#include "platform/size_notice.h"

namespace tw {

Event WaitingKeyboard::ReadEvent() {
  ReadWaitingInput();
  if (!KeyReady()) return {};
  if (held_.empty()) return decoded().PopEvent();
  Event k = std::move(held_.front());
  held_.pop_front();
  return k;
}

bool WaitingKeyboard::KeyWaiting() {
  ReadWaitingInput();
  return KeyReady();
}

// Input is read before clearing, so that keys still waiting in the back end are dropped too.
void WaitingKeyboard::Flush() {
  ReadWaitingInput();
  held_.clear();
  decoded().Flush();
}

void WaitingKeyboard::WaitForInput() {
  Sleep(Now());  // whatever already waits
  while (!KeyReady()) Sleep(std::nullopt);
}

void WaitingKeyboard::Wait(double seconds) {
  const double until = Now() + std::max(0.0, seconds);
  // Sleeps at least once, so even a zero or negative wait takes input and can end the program.
  do {
    Sleep(until);
  } while (Now() < until);
}

bool WaitingKeyboard::WaitUnlessKey(double seconds) {
  const double until = Now() + std::max(0.0, seconds);
  Sleep(Now());
  while (!KeyReady() && Now() < until) Sleep(until);
  return KeyReady();
}

double WaitingKeyboard::Now() { return SteadySeconds(); }

double WaitingKeyboard::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int WaitingKeyboard::MillisecondsUntil(double until) {
  // With 0.0123 seconds left this gives 13; a past deadline gives 0.
  return static_cast<int>(std::clamp(std::ceil((until - Now()) * 1000.0), 0.0, 3.6e6));
}

std::tm WaitingKeyboard::LocalTime() { return LocalTimeOf(std::time(nullptr)).value_or(std::tm{}); }

void WaitingKeyboard::EndIfLeftAtNotice() const {
  // The notice says that leaving there does not save.
  if (left_at_notice_) throw Interruption{Interruption::Cause::kLeftAtNotice, 0, {}, window_};
}

void WaitingKeyboard::TakeNoticeKeys() {
  PagePresenter& shown = presenter();
  while (shown.too_small() && decoded().HasEvent() && !left_at_notice_) {
    const NoticeAnswer answer = TakeNoticeEvent(decoded().PopEvent(), shown.asking_to_leave(), held_);
    shown.AskToLeave(answer.asking);
    left_at_notice_ = answer.leave;
  }
}

}  // namespace tw
