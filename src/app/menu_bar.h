// The pull-down menus: drawing one, moving its highlight, and running an item.
#pragma once

#include <string>

#include "app/program.h"
#include "screens/outcome.h"

namespace tw {

// Draws the menu with its first item highlighted.
void OpenMenu(Program& program, int menu_number);
void MoveHighlight(Program& program, int menu_number);
// Runs the highlighted item's screen and carries out what it asks for next;
// ends the program (throws ProgramEnd) when the item leaves it.
void RunMenuAction(Program& program, int menu_number);
// Carries out what a screen asked for; ends the program on Outcome::Next::kExit.
void FollowOutcome(Program& program, const Outcome& outcome);

// A click or a turn of the wheel in the menus, as the keys would do it: the
// wheel is Up and Down, a click on a title opens that menu as the arrows
// would, a click on an item of the open menu highlights it and runs it as
// Enter would. A click anywhere else does nothing.
void TakeMenuMouse(Program& program, const std::string& mouse);

}  // namespace tw
