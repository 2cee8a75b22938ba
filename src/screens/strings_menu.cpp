#include "screens/strings_menu.h"

#include "ui/menu_layout.h"
#include "ui/setting_item.h"

namespace tw {

// Blanks, '@', '#' and '%' are the door's business: the text is stored as typed.
Outcome EditStringsItem(ScreenIo& io, ConfigTable& config, int item) {
  EditSettingItem(io, config, Menu::kStrings, item);
  return Outcome::Stay();
}

}  // namespace tw
