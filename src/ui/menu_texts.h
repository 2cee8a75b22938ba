// The label and help line of each item of the six pull-down menus, as drawn.
// The setting items take theirs from the field table.
#pragma once

#include <string>

#include "config/field_table.h"
#include "ui/menu_layout.h"

namespace tw {

constexpr int kHelpLineWidth = 54;
// Every label (of a menu item or a user-list slot) begins with two blanks.
constexpr int kLabelIndent = 2;

// An item's label as drawn, padded to its menu's width (empty for the
// junction row), and its help line, padded to 54; std::out_of_range for an
// item the menu does not have.
std::string MenuLabel(Menu menu, int item);
std::string HelpLine(Menu menu, int item);

// "  Quite User #1 : " ... "  Quite User #10: " and the same for the black list.
enum class UserList { kQuiet, kBlack };
std::string UserListLabel(UserList list, int slot);

}  // namespace tw
