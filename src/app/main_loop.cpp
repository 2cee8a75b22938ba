#include "app/main_loop.h"

#include <string>

#include "app/menu_bar.h"
#include "config/field_table.h"
#include "platform/devices.h"
#include "platform/event.h"
#include "ui/menu_layout.h"

namespace tw {

void MainLoop(Program& program) {
  Keyboard& keyboard = program.machine.keyboard;
  MenuBar& bar = program.menu_bar;
  for (;;) {
    const Event event = keyboard.ReadEvent();
    const std::string& k = event.key();
    if (k == key::kEsc) {
      // Esc is "Exit w/o Save" of the General menu.
      bar.Run(program, Menu::kGeneral, general_item::kExitWithoutSave);
    } else if (k == key::kEnter) {
      keyboard.Flush();
      bar.Run(program);
    } else if (k == key::kUp) {
      bar.StepItem(-1);
    } else if (k == key::kDown) {
      bar.StepItem(1);
    } else if (k == key::kLeft) {
      bar.StepMenu(-1);
    } else if (k == key::kRight) {
      bar.StepMenu(1);
    } else if (const MouseEvent* mouse = event.mouse()) {
      bar.TakeMouse(program, *mouse);
    }
    bar.Show(program);
    // Nothing to do until the next key: sleep instead of spinning.
    if (event.empty()) keyboard.WaitForInput();
  }
}

}  // namespace tw
