#include "editing/strings_menu.h"

#include "config/field_table.h"
#include "editing/menu_field.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

constexpr int kValueColumn = ValueColumn(kStringsMenu);
constexpr int kLastColumnInBox = LastValueColumn(kStringsMenu, 1);

}  // namespace

void EditStringsItem(Program& program, int item) {
  const int entry_index = FieldIndexOf(Menu::kStrings, item);
  if (entry_index == 0) return;
  // Blanks, '@', '#' and '%' are the door's business: the text is stored as typed.
  const MenuField field{item + 3, kValueColumn, Field(entry_index).limit, kLastColumnInBox};
  EditInMenuField(program, field, program.config[entry_index]);
  ShowMenuValue(program, field, program.config[entry_index]);
}

}  // namespace tw
