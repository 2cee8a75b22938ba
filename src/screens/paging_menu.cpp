#include "screens/paging_menu.h"

#include "ui/menu_layout.h"
#include "ui/setting_item.h"

namespace tw {

// Silent Bell switches in place; every other item opens its field (the paging
// hours with their form among the fillers).
Outcome EditPagingItem(ScreenIo& io, ConfigTable& config, int item) {
  EditSettingItem(io, config, Menu::kPaging, item);
  return Outcome::Stay();
}

}  // namespace tw
