// The six pull-down menus: their titles, item labels, help lines and the
// setting each item shows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/field_table.h"

namespace tw {

// Menu numbers as the main loop counts them (MenuIndex).
constexpr int kMenuCount = 6;
constexpr int kGeneralMenu = static_cast<int>(Menu::kGeneral);
constexpr int kPathsMenu = static_cast<int>(Menu::kPaths);
constexpr int kTogglesMenu = static_cast<int>(Menu::kToggles);
constexpr int kPagingMenu = static_cast<int>(Menu::kPaging);
constexpr int kSoundSetupMenu = static_cast<int>(Menu::kSoundSetup);
constexpr int kStringsMenu = static_cast<int>(Menu::kStrings);

// How an item shows its setting after the label.
enum class ValueForm {
  kNone,        // General menu: labels only
  kUpperCase,   // the entry in upper case
  kAsStored,    // the entry as it is
  kColour,      // a small square in the entry's colour
  kSilentBell,  // "NO " or "YES"
  kFirst17,     // the first 17 characters
  kFirst45,     // the first 45 characters
};

struct MenuItemDefinition {
  const char* label;  // unpadded; InitMenuTexts pads it to the menu's width
  const char* help;   // unpadded; padded to 54
  int entry;          // ConfigTable index shown after the label, 0 for none
  ValueForm form;
};

struct MenuDefinition {
  const char* title;
  int title_column;  // on row 1
  int label_width;
  std::vector<MenuItemDefinition> items;  // item n is items[n - 1]
};

const MenuDefinition& MenuDefinitionOf(int menu_number);  // 1-6

constexpr int kHelpLineWidth = 54;

// The labels and help lines as drawn, indexed [menu - 1][item - 1].
struct MenuTexts {
  std::array<std::vector<std::string>, kMenuCount> labels;
  std::array<std::vector<std::string>, kMenuCount> help_lines;
  const std::string& Label(int menu, int item) const { return labels.at(menu - 1).at(item - 1); }
  const std::string& HelpLine(int menu, int item) const {
    return help_lines.at(menu - 1).at(item - 1);
  }
};

void InitMenuTexts(MenuTexts& texts);

// "  Quite User #1 : " ... "  Quite User #10: " and the same for the black list.
struct UserListLabels {
  std::array<std::string, 10> quiet;
  std::array<std::string, 10> black;
};
void InitUserListLabels(UserListLabels& labels);

}  // namespace tw
