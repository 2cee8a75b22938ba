// The keyboard and clock both back ends share, on a back end of its own whose
// input arrives at set times on a virtual clock: a wait lasts its time
// whatever wakes it, a wait for a key ends at the key, and while the window
// is too small no key is handed out, those held coming first once it is large
// again.
#include "platform/waiting_keyboard.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event.h"

namespace tw::test {
namespace {

// A window of a size the test sets; it draws nothing.
class WindowOfSize final : public PagePresenter {
 public:
  WindowOfSize() : PagePresenter(WindowSize{}) {}
  void Set(WindowSize size) {
    size_ = size;
    Resized();
  }

 protected:
  bool Writable() const override { return true; }
  std::optional<WindowSize> MeasureWindow() override { return size_; }
  void ClearWindow() override {}
  void WriteNotice(const PlacedSizeNotice&, bool) override {}
  void WritePage(bool) override {}
  void ForgetShown() override {}

 private:
  WindowSize size_;
};

// Keys as the test says they were decoded.
class DecodedKeys final : public DecodedEvents {
 public:
  void Add(const std::string& key) { Emit(key); }
};

class ScriptedBackEnd final : public WaitingKeyboard {
 public:
  ScriptedBackEnd() : WaitingKeyboard("terminal") {}
  // The window too small for the page, or large enough again.
  void SetTooSmall(bool too_small) { window_.Set(too_small ? WindowSize{24, 80} : WindowSize{}); }

  // At `time` the back end wakes and decodes `keys` (none: a wake without a
  // key, as a signal or a console event gives).
  void At(double time, std::vector<std::string> keys = {}) { arrivals_.push_back({time, std::move(keys)}); }
  // A key typed while the window was too small, as the back end holds it.
  void Hold(const std::string& key) { held_.emplace_back(key); }

  int sleeps = 0;

 protected:
  double SteadySeconds() override { return now_; }
  void Sleep(std::optional<double> until) override {
    ++sleeps;
    double wake = until ? *until : std::numeric_limits<double>::infinity();
    if (!arrivals_.empty() && arrivals_.front().time < wake) wake = arrivals_.front().time;
    // Asleep with nothing to come: the program would hang here.
    if (wake == std::numeric_limits<double>::infinity()) throw std::logic_error("sleeps for ever");
    if (wake > now_) now_ = wake;
    ReadWaitingInput();
  }
  void ReadWaitingInput() override {
    while (!arrivals_.empty() && arrivals_.front().time <= now_) {
      for (const std::string& key : arrivals_.front().keys) decoded_.Add(key);
      arrivals_.pop_front();
    }
  }
  DecodedEvents& decoded() override { return decoded_; }
  PagePresenter& presenter() override { return window_; }

 private:
  struct Arrival {
    double time;
    std::vector<std::string> keys;
  };
  std::deque<Arrival> arrivals_;
  DecodedKeys decoded_;
  double now_ = 0;
  WindowOfSize window_;
};

TEST(WaitingKeyboardTest, AWaitLastsItsTimeWhateverWakesIt) {
  ScriptedBackEnd keyboard;
  keyboard.At(0.1);
  keyboard.At(0.2, {"a"});
  keyboard.Wait(0.5);
  EXPECT_DOUBLE_EQ(keyboard.Now(), 0.5);
  EXPECT_GE(keyboard.sleeps, 3);
  EXPECT_EQ(keyboard.ReadEvent().key(), "a");  // the key typed meanwhile is kept

  keyboard.Wait(-1);  // no time at all, never back in time
  EXPECT_DOUBLE_EQ(keyboard.Now(), 0.5);
}

TEST(WaitingKeyboardTest, AWaitForAKeyEndsAtTheKeyOrAtItsTime) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, std::vector<std::string>>> arrivals;
    double seconds;
    bool key;
    double ends_at;
  };
  const Case cases[] = {
      {"a key before the time", {{0.05, {}}, {0.3, {"x"}}}, 1.0, true, 0.3},
      {"a key already typed", {{0.0, {"x"}}}, 1.0, true, 0.0},
      {"a key already typed, no time to wait", {{0.0, {"x"}}}, 0.0, true, 0.0},
      {"only wakes without a key", {{0.2, {}}, {0.4, {}}}, 1.0, false, 1.0},
      {"a key after the time", {{1.5, {"x"}}}, 1.0, false, 1.0},
  };
  for (const Case& c : cases) {
    ScriptedBackEnd keyboard;
    for (const auto& [time, keys] : c.arrivals) keyboard.At(time, keys);
    EXPECT_EQ(keyboard.WaitUnlessKey(c.seconds), c.key) << c.name;
    EXPECT_DOUBLE_EQ(keyboard.Now(), c.ends_at) << c.name;
    EXPECT_EQ(keyboard.KeyWaiting(), c.key) << c.name;
  }
}

TEST(WaitingKeyboardTest, WaitingForInputSleepsThroughWakesWithoutAKey) {
  ScriptedBackEnd keyboard;
  keyboard.At(1.0);
  keyboard.At(2.0);
  keyboard.At(3.0, {"k"});
  keyboard.WaitForInput();
  EXPECT_DOUBLE_EQ(keyboard.Now(), 3.0);
  EXPECT_EQ(keyboard.GetKey(), "k");
  EXPECT_TRUE(keyboard.ReadEvent().empty());
}

TEST(WaitingKeyboardTest, NoKeyWhileTooSmallAndTheHeldOnesFirstAfterwards) {
  ScriptedBackEnd keyboard;
  keyboard.SetTooSmall(true);
  keyboard.Hold("h1");
  keyboard.Hold("h2");
  keyboard.At(0.1, {"d"});
  EXPECT_FALSE(keyboard.WaitUnlessKey(0.5));
  EXPECT_DOUBLE_EQ(keyboard.Now(), 0.5);
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_TRUE(keyboard.ReadEvent().empty());

  keyboard.SetTooSmall(false);
  EXPECT_TRUE(keyboard.KeyWaiting());
  std::vector<std::string> keys;
  for (Event event = keyboard.ReadEvent(); !event.empty(); event = keyboard.ReadEvent())
    keys.push_back(event.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"h1", "h2", "d"}));
}

TEST(WaitingKeyboardTest, FlushThrowsAwayTheHeldTheDecodedAndWhatWaitsUnread) {
  ScriptedBackEnd keyboard;
  keyboard.Hold("held");
  keyboard.At(0.0, {"decoded"});
  ASSERT_TRUE(keyboard.KeyWaiting());
  keyboard.At(0.0, {"unread"});
  keyboard.Flush();
  EXPECT_FALSE(keyboard.KeyWaiting());
  keyboard.At(0.2, {"after"});
  EXPECT_EQ(keyboard.GetKey(), "after");
}

}  // namespace
}  // namespace tw::test
