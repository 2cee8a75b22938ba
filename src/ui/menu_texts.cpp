/*
 * Builds labels and help lines padded to fixed widths, so that redrawing one covers its whole
 * place, with CheckItem refusing a bad menu item before the item tables are read.
 */
#include "ui/menu_texts.h"

#include <stdexcept>

#include "ui/padding.h"

namespace tw {

namespace {

void CheckItem(Menu menu, int item) {
  if (item < 1 || item > LayoutOf(menu).items) throw std::out_of_range("menu item");
}

}  // namespace

std::string MenuLabel(Menu menu, int item) {
  CheckItem(menu, item);
  // The two leading blanks and the closing ": " take four of this width: in Toggles, 23 leaves 19
  // for the name.
  const auto width = static_cast<std::size_t>(LayoutOf(menu).label_width);
  if (menu == Menu::kGeneral) return PaddedTo("  " + std::string(kGeneralItems[item - 1].label), width);
  const int entry = FieldIndexOf(menu, item);
  if (entry == 0) return {};
  // "  Name" with blanks up to the colon, then ": ".
  return "  " + PaddedTo(std::string(Field(entry).label), width - 4) + ": ";
}

std::string HelpLine(Menu menu, int item) {
  CheckItem(menu, item);
  if (menu == Menu::kGeneral) return PaddedTo(std::string(kGeneralItems[item - 1].help), kHelpLineWidth);
  const int entry = FieldIndexOf(menu, item);
  return PaddedTo(entry == 0 ? std::string() : std::string(Field(entry).help), kHelpLineWidth);
}

// Fourteen is the length of "Quite User #10", so the colons line up.
std::string UserListLabel(UserList list, int slot) {
  const int entry = list == UserList::kQuiet ? QuietUserIndex(slot) : BlackUserIndex(slot);
  return "  " + PaddedTo(std::string(Field(entry).label), 14) + ": ";
}

}  // namespace tw
