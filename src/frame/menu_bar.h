// Drawing the pull-down menus, moving their highlight, and running an item.
#pragma once

#include "frame/program.h"

namespace tw {

void OpenMenu(Program& program, int menu_number);
void MoveHighlight(Program& program, int menu_number);
void RunMenuAction(Program& program, int menu_number);

// The number of selectable items of a menu (Toggles follows "Post NetMails").
int LastItemOf(const Program& program, int menu_number);

}  // namespace tw
