// The six pull-down menus: their titles, and the label and help line of each
// item as drawn. The setting items take theirs from the field table.
#pragma once

#include <string>

#include "config/field_table.h"

namespace tw {

// Menu numbers as the main loop counts them (MenuState::menu_index).
constexpr int kMenuCount = 6;
constexpr int kGeneralMenu = static_cast<int>(Menu::kGeneral);
constexpr int kPathsMenu = static_cast<int>(Menu::kPaths);
constexpr int kTogglesMenu = static_cast<int>(Menu::kToggles);
constexpr int kPagingMenu = static_cast<int>(Menu::kPaging);
constexpr int kSoundSetupMenu = static_cast<int>(Menu::kSoundSetup);
constexpr int kStringsMenu = static_cast<int>(Menu::kStrings);

// Toggles item 13 is the junction row between the two parts of its box.
constexpr int kTogglesJunctionItem = 13;

struct MenuDefinition {
  const char* title;
  int title_column;  // on row 1
  int label_width;   // every label is padded to it
  int items;         // items 1 to this many stand in the box
};

const MenuDefinition& MenuDefinitionOf(int menu_number);  // 1-6

constexpr int kHelpLineWidth = 54;

// The entry whose value an item shows after its label; 0 for the General
// menu's tools and the junction row.
int EntryOfItem(int menu_number, int item);

// An item's label as drawn, padded to its menu's width (empty for the
// junction row), and its help line, padded to 54.
std::string MenuLabel(int menu_number, int item);
std::string HelpLine(int menu_number, int item);

// "  Quite User #1 : " ... "  Quite User #10: " and the same for the black list.
enum class UserList { kQuiet, kBlack };
std::string UserListLabel(UserList list, int slot);

}  // namespace tw
