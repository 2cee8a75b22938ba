#include "ui/menu_texts.h"

#include "ui/padding.h"

namespace tw {

namespace {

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

}  // namespace

std::string MenuLabel(int menu_number, int item) {
  const int entry = FieldIndexOf(menu_number, item);
  const auto width = static_cast<std::size_t>(LayoutOf(menu_number).label_width);
  if (menu_number == kGeneralMenu) return PaddedTo(kGeneralItems[item - 1].label, width);
  if (entry == 0) return {};
  // "  Name" with blanks up to the colon, then ": ".
  return "  " + PaddedTo(std::string(Field(entry).label), width - 4) + ": ";
}

std::string HelpLine(int menu_number, int item) {
  const int entry = FieldIndexOf(menu_number, item);
  if (menu_number == kGeneralMenu) return PaddedTo(kGeneralItems[item - 1].help, kHelpLineWidth);
  return PaddedTo(entry == 0 ? std::string() : std::string(Field(entry).help), kHelpLineWidth);
}

std::string UserListLabel(UserList list, int slot) {
  const int entry = list == UserList::kQuiet ? QuietUserIndex(slot) : BlackUserIndex(slot);
  return "  " + PaddedTo(std::string(Field(entry).label), 14) + ": ";
}

}  // namespace tw
