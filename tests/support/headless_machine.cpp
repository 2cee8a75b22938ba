/*
 * Plays a scripted user at a machine whose clock is just the number now_. Tests queue entries in
 * script_; these move to buffer_ when their time comes or when the program waits, and the reading
 * calls take events from there. Waits and tones move now_ ahead at once, so a run spends no real
 * time in them. Each waiting call first records the screen in frames_ if it changed. Entries leave
 * script_ strictly from the front, so their order decides what can arrive.
 */
#include "support/headless_machine.h"

#include <time.h>

#include <algorithm>

#include "platform/program_path.h"

namespace tw::test {

// The headless machine keeps the system's environment, processes and current
// directory (each test may set its own); its files are the real ones, in the
// test's own directories, unless it is given others.
HeadlessMachine::HeadlessMachine() : HeadlessMachine(SystemFileSystem()) {}

HeadlessMachine::HeadlessMachine(FileSystem& files)
    : own_directory_(std::in_place),
      machine_{screen_,
               palette_,
               *this,
               *this,
               *this,
               files,
               own_directory_->executable(),
               SystemEnvironment,
               SystemProcesses(),
               CurrentDirectory()} {}

HeadlessMachine::HeadlessMachine(std::optional<std::string> executable_path)
    : HeadlessMachine(std::move(executable_path), SystemFileSystem()) {}

// own_directory_ stays empty here: no temporary directory is made, and the path, or its absence,
// goes to machine_ as given.
HeadlessMachine::HeadlessMachine(std::optional<std::string> executable_path, FileSystem& files)
    : machine_{screen_,
               palette_,
               *this,
               *this,
               *this,
               files,
               std::move(executable_path),
               SystemEnvironment,
               SystemProcesses(),
               CurrentDirectory()} {}

HeadlessMachine& HeadlessMachine::Type(const Event& event) {
  script_.push_back(Entry{std::nullopt, {event}});
  return *this;
}

HeadlessMachine& HeadlessMachine::TypeText(const std::string& characters) {
  for (char c : characters) Type(std::string(1, c));
  return *this;
}

HeadlessMachine& HeadlessMachine::Burst(std::vector<Event> events) {
  script_.push_back(Entry{std::nullopt, std::move(events)});
  return *this;
}

HeadlessMachine& HeadlessMachine::TypeAt(double time, const Event& event) {
  script_.push_back(Entry{time, {event}});
  return *this;
}

std::tm HeadlessMachine::LocalTime() {
  // The cast drops fractions of a second: at now_ = 90.7 the clock shows 12:01:30.
  const std::time_t now = kWallClockStart + static_cast<std::time_t>(now_);
  std::tm time{};
#ifdef _WIN32
  gmtime_s(&time, &now);
#else
  gmtime_r(&now, &time);
#endif
  return time;
}

int HeadlessMachine::bells() const {
  return static_cast<int>(std::count_if(
      sounds_.begin(), sounds_.end(), [](const SoundEvent& e) { return e.kind == SoundEvent::Kind::kBell; }));
}

int HeadlessMachine::tones() const { return static_cast<int>(sounds_.size()) - bells(); }

// Palettes are compared by generation number, not colour by colour. An unchanged picture adds no
// frame, so a frame's time is when the program first waited with it.
void HeadlessMachine::Present() {
  if (!frames_.empty() && frames_.back().page == screen_.page() &&
      frames_.back().palette.generation() == palette_.generation() &&
      frames_.back().cursor_row == screen_.focus_row() &&
      frames_.back().cursor_column == screen_.focus_column() &&
      frames_.back().cursor_visible == screen_.cursor_visible()) {
    return;
  }
  frames_.push_back(Frame{now_, screen_.page(), palette_, screen_.focus_row(), screen_.focus_column(),
                          screen_.cursor_visible()});
}

// Stops at the first entry that is untimed or still to come. With now_ = 5 and entries at 2,
// untimed and 3, only the one at 2 is released; the last waits behind the untimed one.
void HeadlessMachine::ReleaseDue() {
  while (!script_.empty() && script_.front().at && *script_.front().at <= now_) {
    for (auto& k : script_.front().events) buffer_.push_back(k);
    script_.pop_front();
  }
}

// The script must not be empty. The clock never runs back: an entry for time 3 released at now_ =
// 5 leaves it at 5.
void HeadlessMachine::ReleaseNext() {
  Entry entry = std::move(script_.front());
  script_.pop_front();
  if (entry.at && *entry.at > now_) now_ = *entry.at;
  for (auto& k : entry.events) buffer_.push_back(k);
}

Event HeadlessMachine::ReadEvent() {
  ReleaseDue();
  if (buffer_.empty()) return {};
  Event k = buffer_.front();
  buffer_.pop_front();
  return k;
}

bool HeadlessMachine::KeyWaiting() {
  ReleaseDue();
  return !buffer_.empty();
}

// Timed keys already due count as typed, so they are released first and thrown away too; the rest
// of the script stays.
void HeadlessMachine::Flush() {
  ReleaseDue();
  flushed_ += static_cast<int>(buffer_.size());
  buffer_.clear();
}

void HeadlessMachine::WaitForInput() {
  Present();
  ReleaseDue();
  if (!buffer_.empty()) return;
  if (script_.empty()) throw ScriptEnded{};
  ReleaseNext();
}

void HeadlessMachine::Wait(double seconds) {
  Present();
  now_ += std::max(0.0, seconds);
  ReleaseDue();
}

bool HeadlessMachine::WaitUnlessKey(double seconds) {
  Present();
  // From now_ = 10 with 2 seconds the deadline is 12: a key timed at 11.5 stops the clock there
  // and gives true, one at 12.5 leaves now_ at 12 and gives false.
  const double deadline = now_ + std::max(0.0, seconds);
  ReleaseDue();
  if (!buffer_.empty()) return true;
  // Only a timed key can arrive while the program pauses.
  if (!script_.empty() && script_.front().at && *script_.front().at <= deadline) {
    ReleaseNext();
    return true;
  }
  now_ = deadline;
  return false;
}

void HeadlessMachine::Tone(int hertz, double ticks) {
  sounds_.push_back(SoundEvent{SoundEvent::Kind::kTone, now_, hertz, ticks});
  // The event above carries the tone's start; keys timed during the tone are ready when it ends.
  now_ += ticks * kTimerTick;
  ReleaseDue();
}

void HeadlessMachine::Bell() { sounds_.push_back(SoundEvent{SoundEvent::Kind::kBell, now_}); }

std::string TextAt(const Screen& screen, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(screen.At(row, column + i).character));
  }
  return text;
}

std::string Padded(const std::string& text, int width) {
  std::string padded = text.substr(0, static_cast<std::size_t>(width));
  padded.resize(static_cast<std::size_t>(width), ' ');
  return padded;
}

Screen ScreenOf(const Frame& frame) {
  Screen screen;
  // Only the page is copied: palette and cursor must be read from the frame itself.
  screen.page() = frame.page;
  return screen;
}

}  // namespace tw::test
