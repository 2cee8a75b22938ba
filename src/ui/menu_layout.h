// Where the six pull-down menus stand on the screen: their boxes, the column
// of their labels and of their values. Drawing and editing both go by it.
#pragma once

#include "ui/menu_texts.h"

namespace tw {

// Item n of an open menu stands on this row.
constexpr int ItemRow(int item) { return item + 3; }

struct MenuBox {
  int left, right, bottom;  // the top row is always 3
  int label_column;
};

// The box of a menu; for Toggles its upper part, beside the switches.
constexpr MenuBox MenuBoxOf(int menu_number) {
  switch (menu_number) {
    case kGeneralMenu: return {2, 26, 10, 3};
    case kPathsMenu: return {6, 75, 11, 7};
    case kTogglesMenu: return {21, 55, 15, 22};
    case kPagingMenu: return {26, 77, 21, 27};
    case kSoundSetupMenu: return {32, 77, 17, 33};
    default: return {6, 75, 15, 7};  // Strings
  }
}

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
