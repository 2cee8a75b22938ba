// What the SysOp does, as the platform delivers it: a key (the DOS key string
// of key::, see devices.h), or the mouse on a cell of the page.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tw {

struct MouseEvent {
  // A press of the left button, or a turn of the wheel.
  enum class Kind { kClick, kWheelUp, kWheelDown };
  Kind kind = Kind::kClick;
  int row = 1;     // counted from the top, 1-25 on the page
  int column = 1;  // counted from the left, 1-80 on the page
  bool operator==(const MouseEvent&) const = default;
};

class Event {
 public:
  // None: nothing is waiting.
  Event() = default;
  // A key is an event as it stands, so key strings pass wherever events go.
  Event(std::string key) : key_(std::move(key)) {}  // NOLINT(google-explicit-constructor)
  Event(const char* key) : key_(key) {}             // NOLINT(google-explicit-constructor)
  Event(MouseEvent mouse) : mouse_(mouse) {}        // NOLINT(google-explicit-constructor)

  bool empty() const { return key_.empty() && !mouse_; }
  // The key; "" for a mouse event.
  const std::string& key() const { return key_; }
  // The mouse event; null for a key.
  const MouseEvent* mouse() const { return mouse_ ? &*mouse_ : nullptr; }
  bool IsClick() const { return mouse_ && mouse_->kind == MouseEvent::Kind::kClick; }
  bool IsWheelUp() const { return mouse_ && mouse_->kind == MouseEvent::Kind::kWheelUp; }
  bool IsWheelDown() const { return mouse_ && mouse_->kind == MouseEvent::Kind::kWheelDown; }

  bool operator==(const Event&) const = default;

 private:
  std::string key_;
  std::optional<MouseEvent> mouse_;
};

// The mouse events the back ends make. Rows and columns beyond what a
// terminal can report (1-255) are taken as its nearest edge.
namespace mouse {
inline Event At(MouseEvent::Kind kind, int row, int column) {
  const auto clamp = [](int value) { return value < 1 ? 1 : value > 255 ? 255 : value; };
  return MouseEvent{kind, clamp(row), clamp(column)};
}
inline Event Click(int row, int column) { return At(MouseEvent::Kind::kClick, row, column); }
inline Event WheelUp(int row = 1, int column = 1) { return At(MouseEvent::Kind::kWheelUp, row, column); }
inline Event WheelDown(int row = 1, int column = 1) { return At(MouseEvent::Kind::kWheelDown, row, column); }
}  // namespace mouse

}  // namespace tw
