#include "ui/menu_texts.h"

#include <array>
#include <stdexcept>

#include "ui/padding.h"

namespace tw {

namespace {

constexpr std::array<MenuDefinition, kMenuCount> kMenus{{
    {"General", 5, 23, 6},
    {"Paths", 17, 17, 7},
    {"Toggles", 28, 23, 15},
    {"Paging", 41, 28, 17},
    {"Sound-Setup", 53, 25, 13},
    {"Strings", 71, 20, 11},
}};

// The General menu's tools, which edit no setting of their own.
struct ToolItem {
  const char* label;
  const char* help;
};
constexpr ToolItem kGeneralItems[] = {
    {"  Program-Information", "Information about the Software"},
    {"  Quiet-User-Editor", "Disable paging with sound for certain Users"},
    {"  Black-List-Editor", "Kick all listed Users offline if they try to page you"},
    {"  SysOp-Key-Password", "View and edit SysOp-Password  'OFF' disables Pwd"},
    {"  Save & Exit", "Save the Config and Exit to Dos"},
    {"  Exit w/o Save", "Exit to Dos without saving"},
};

void CheckItem(int menu_number, int item) {
  if (item < 1 || item > MenuDefinitionOf(menu_number).items) throw std::out_of_range("menu item");
}

}  // namespace

const MenuDefinition& MenuDefinitionOf(int menu_number) {
  if (menu_number < 1 || menu_number > kMenuCount) throw std::out_of_range("menu number");
  return kMenus[static_cast<std::size_t>(menu_number - 1)];
}

int EntryOfItem(int menu_number, int item) {
  CheckItem(menu_number, item);
  if (menu_number == kGeneralMenu) return 0;
  return FieldIndexOf(static_cast<Menu>(menu_number), item);
}

std::string MenuLabel(int menu_number, int item) {
  CheckItem(menu_number, item);
  const MenuDefinition& menu = MenuDefinitionOf(menu_number);
  const auto width = static_cast<std::size_t>(menu.label_width);
  if (menu_number == kGeneralMenu) return PaddedTo(kGeneralItems[item - 1].label, width);
  const int entry = EntryOfItem(menu_number, item);
  if (entry == 0) return {};
  // "  Name" with blanks up to the colon, then ": ".
  return "  " + PaddedTo(std::string(Field(entry).label), width - 4) + ": ";
}

std::string HelpLine(int menu_number, int item) {
  CheckItem(menu_number, item);
  if (menu_number == kGeneralMenu) return PaddedTo(kGeneralItems[item - 1].help, kHelpLineWidth);
  const int entry = EntryOfItem(menu_number, item);
  return PaddedTo(entry == 0 ? std::string() : std::string(Field(entry).help), kHelpLineWidth);
}

std::string UserListLabel(UserList list, int slot) {
  const int entry = list == UserList::kQuiet ? QuietUserIndex(slot) : BlackUserIndex(slot);
  return "  " + PaddedTo(std::string(Field(entry).label), 14) + ": ";
}

}  // namespace tw
