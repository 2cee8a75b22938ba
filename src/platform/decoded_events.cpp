/*
 * Keeps decoded input first in, first out; PopEvent checks for emptiness first because front()
 * needs an element.
 */
#include "platform/decoded_events.h"

#include <utility>

namespace tw {

Event DecodedEvents::PopEvent() {
  if (events_.empty()) return {};
  Event event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void DecodedEvents::Emit(Event event) {
  if (!event.empty()) events_.push_back(std::move(event));
}

}  // namespace tw
