#include "screens/toggles_menu.h"

#include "ui/menu_layout.h"
#include "ui/menu_view.h"
#include "ui/setting_item.h"

namespace tw {

Outcome EditTogglesItem(ScreenIo& io, ConfigTable& config, int item) {
  SettingItemHooks hooks;
  if (item == toggles_item::kPostNetMails) {
    // The receiver's name and address can only be reached while netmails are posted.
    hooks.switched = [&io, &config] {
      if (NetMailsPosted(config)) ShowReceiverItems(io.console, config);
      else DimReceiverItems(io.console, config);
    };
  }
  EditSettingItem(io, config, Menu::kToggles, item, hooks);
  return Outcome::Stay();
}

}  // namespace tw
