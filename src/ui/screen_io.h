// What the screens draw and type with: the console on the page, the keys, the
// clock for pauses and the speaker for tones.
#pragma once

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/screen.h"

namespace tw {

struct ScreenIo {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;

  Screen& screen() const { return console.screen(); }
};

}  // namespace tw
