// The boxes and questions that have the keys to themselves until they are
// done: the line editor, the user lists, the conflict box, every y/n question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/devices.h"
#include "platform/screen.h"

namespace tw {

// Hands each key to `take` until it says how the box ended: take returns a
// std::optional, empty while the box goes on. A box whose `take` takes an
// Event gets the mouse too; every other box sees only keys.
template <typename Take>
auto RunModal(Keyboard& keyboard, Take take) ->
    typename std::invoke_result_t<Take&, const std::string&>::value_type {
  for (;;) {
    if constexpr (std::is_invocable_v<Take&, const Event&>) {
      if (auto ended = take(keyboard.GetEvent())) return *std::move(ended);
    } else {
      if (auto ended = take(keyboard.GetKey())) return *std::move(ended);
    }
  }
}

// The SysOp's answer to the y/n question on the screen: true for Y, false
// for N, in either case; any other key (a click too) is no answer. Keys typed
// before the question stood there are the caller's to throw away.
bool AwaitYes(Keyboard& keyboard);

// The focus right after a question that stands from (row, column), where a
// screen reader finds it and where the answer would be typed.
void FocusAfterQuestion(Screen& screen, int row, int column, std::string_view question);

}  // namespace tw
