#include "screens/strings_menu.h"

#include "config/field_table.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"

namespace tw {

void EditStringsItem(ScreenIo& io, ConfigTable& config, int item) {
  const int entry_index = FieldIndexOf(Menu::kStrings, item);
  if (entry_index == 0) return;
  // Blanks, '@', '#' and '%' are the door's business: the text is stored as typed.
  const MenuField field{ItemRow(item), ValueColumn(kStringsMenu), Field(entry_index).limit,
                        LastValueColumn(kStringsMenu, item)};
  EditSetting(io, field, Field(entry_index), config);
  ClearMenuField(io, field);
  ShowMenuValue(io, field, config[entry_index]);
}

}  // namespace tw
