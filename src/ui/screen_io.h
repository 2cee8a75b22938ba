// What the screens draw and type with: the console on the page, the keys, the
// clock for pauses and the speaker for tones.
#pragma once

#include "platform/devices.h"
#include "platform/dos_console.h"
#include "platform/screen.h"

namespace tw {

struct ScreenIo {
  DosConsole& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;

  Screen& screen() const { return console.screen(); }
};

}  // namespace tw
