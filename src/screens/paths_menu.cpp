#include "screens/paths_menu.h"

#include "ui/colours.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"
#include "ui/message_row.h"
#include "ui/setting_item.h"

namespace tw {

namespace {

// The message line says so for two seconds, or until a key (which is the
// menu's next key), then the item's help line comes back.
void WarnMissingDirectory(ScreenIo& io, int item) {
  DosConsole& console = io.console;
  ShowMessage(console, std::string(kMissingDirectoryWarning) + "    ", role::kWarning);
  console.Bell();
  io.clock.WaitUnlessKey(2.0);
  ShowMessage(console, std::string(55, ' '));
  ShowMessage(console, HelpLine(Menu::kPaths, item));
  SetColours(console, role::kLabel);
}

}  // namespace

Outcome EditPathsItem(ScreenIo& io, ConfigTable& config, const DirectoryLookup& directory_exists, int item) {
  // The netmail directory is shown before its warning, the others after.
  const auto warn_if_missing = [&io, item](bool after_shown) {
    return [&io, item, after_shown](const RuleResult& result) {
      if (result.directory_missing && (item == paths_item::kNetMails) == after_shown)
        WarnMissingDirectory(io, item);
    };
  };
  SettingItemHooks hooks;
  hooks.directory_exists = directory_exists;
  hooks.before_shown = warn_if_missing(false);
  hooks.after_shown = warn_if_missing(true);
  EditSettingItem(io, config, Menu::kPaths, item, hooks);
  return Outcome::Stay();
}

}  // namespace tw
