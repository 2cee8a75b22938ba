// The keys and clicks a back end has decoded from its input, oldest first,
// until the keyboard takes them or throws them away.
#pragma once

#include <deque>

#include "platform/event.h"

namespace tw {

class DecodedEvents {
 public:
  virtual ~DecodedEvents() = default;

  bool HasEvent() const { return !events_.empty(); }
  // The oldest one, taken off; an empty event when there is none.
  Event PopEvent();
  // Drops every decoded event (a decoder drops what it is in the middle of too).
  virtual void Flush() { events_.clear(); }

 protected:
  // Adds one at the end; an empty event, which is no key, is dropped.
  void Emit(Event event);

 private:
  std::deque<Event> events_;
};

}  // namespace tw
