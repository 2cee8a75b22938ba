// Drawing the pull-down menus, moving their highlight, and running an item.
#pragma once

#include "frame/program.h"

namespace tw {

void OpenMenu(Program& program, int menu_number);
void MoveHighlight(Program& program, int menu_number);
void RunMenuAction(Program& program, int menu_number);

// The number of selectable items of a menu (Toggles follows "Post NetMails").
int LastItemOf(const Program& program, int menu_number);

// Where an item's value stands on its row: the first column, and the last
// column inside the box's right border, which nothing may cross.
constexpr int ValueColumn(int menu_number) {
  switch (menu_number) {
    case kPathsMenu: return 25;
    case kTogglesMenu: return 46;
    case kPagingMenu: return 56;
    case kSoundSetupMenu: return 59;
    case kStringsMenu: return 28;
    default: return 0;  // the General menu shows no values
  }
}
constexpr int LastValueColumn(int menu_number, int item) {
  switch (menu_number) {
    case kPathsMenu: return 74;
    case kTogglesMenu: return item >= 14 ? 76 : 54;  // the lower part of the box is wider
    case kPagingMenu: return 76;
    case kSoundSetupMenu: return 76;
    case kStringsMenu: return 74;
    default: return 0;
  }
}

}  // namespace tw
