// The headless back end: keys from a script, a virtual clock that jumps ahead
// when the program waits, tones and bells recorded, the page there to inspect.
#pragma once

#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/config_dir.h"

namespace tw::test {

// Thrown when the program waits for a key and the script has none left.
struct ScriptEnded {};

// 2024-06-01 12:00:00, what the headless wall clock shows at virtual time 0.
inline constexpr std::time_t kWallClockStart = 1717243200;

struct SoundEvent {
  enum class Kind { kTone, kBell };
  Kind kind;
  double time;
  int hertz = 0;
  double ticks = 0;
};

// What the screen showed while the program waited (a terminal would have
// presented it then), recorded whenever it differs from the frame before.
struct Frame {
  double time;
  Page page;
  Palette palette;
  // Where a terminal's cursor stood: on what had focus.
  int cursor_row, cursor_column;
  bool cursor_visible;
};

class HeadlessMachine : public Keyboard, public Clock, public Speaker {
 public:
  // The program in a temporary directory of this machine's own, removed with
  // it: whatever the test does, no TWINTALK.CFG elsewhere is looked at.
  HeadlessMachine();
  // The same, its files reached through files (one that fails on cue, or
  // that roots every path elsewhere).
  explicit HeadlessMachine(FileSystem& files);
  // The program at executable_path (none: the system cannot tell where),
  // on the real file system or on files.
  explicit HeadlessMachine(std::optional<std::string> executable_path);
  HeadlessMachine(std::optional<std::string> executable_path, FileSystem& files);

  Machine& machine() { return machine_; }
  Screen& screen() { return screen_; }
  Palette& palette() { return palette_; }

  // Keys (or clicks) typed one by one: each becomes available when the
  // program next waits for input, as a person types at a prompt.
  HeadlessMachine& Type(const Event& event);
  HeadlessMachine& TypeText(const std::string& characters);  // one key per character
  // Keys that all arrive together (typed ahead), when the program next waits.
  HeadlessMachine& Burst(std::vector<Event> events);
  // A key that arrives at a given virtual time, whether or not the program waits.
  HeadlessMachine& TypeAt(double time, const Event& event);

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  int bells() const;
  int tones() const;
  double now() const { return now_; }
  // How many keys Flush threw away.
  int flushed_keys() const { return flushed_; }
  const std::vector<Frame>& frames() const { return frames_; }

  // Keyboard
  Event ReadEvent() override;
  bool KeyWaiting() override;
  void Flush() override;
  void WaitForInput() override;
  // Clock
  double Now() override { return now_; }
  // The wall clock stands at kWallClockStart when the run begins and goes on
  // with the virtual clock, the same in every time zone.
  std::tm LocalTime() override;
  void Wait(double seconds) override;
  bool WaitUnlessKey(double seconds) override;
  // Speaker
  void Tone(int hertz, double ticks) override;
  void Bell() override;

 private:
  struct Entry {
    std::optional<double> at;
    std::vector<Event> events;
  };
  void Present();
  void ReleaseDue();
  void ReleaseNext();

  std::optional<ConfigDir> own_directory_;  // before machine_, which names it
  Screen screen_;
  Palette palette_;
  Machine machine_;
  double now_ = 0;
  std::deque<Entry> script_;
  std::deque<Event> buffer_;
  std::vector<SoundEvent> sounds_;
  int flushed_ = 0;
  std::vector<Frame> frames_;
};

// Reads text from the page: length cells from (row, column), as CP437 bytes.
std::string TextAt(const Screen& screen, int row, int column, int length);
// text cut or filled up with blanks to width, as a value shows in that many cells.
std::string Padded(const std::string& text, int width);

// The screen of a recorded frame, to read with TextAt.
Screen ScreenOf(const Frame& frame);

}  // namespace tw::test
