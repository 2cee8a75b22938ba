// Enter on a setting item of a menu, as the setting's rule asks: a switch
// flips with a chirp, a chat colour steps to the next one, and any other
// setting opens its field on the item's row. The value is drawn back where
// the menu shows it; a menu's own extras hang on the hooks.
#pragma once

#include <functional>

#include "config/config_table.h"
#include "config/setting_rules.h"
#include "ui/screen_io.h"

namespace tw {

struct SettingItemHooks {
  // What the directory rules look a directory up with.
  DirectoryLookup directory_exists = nullptr;
  // Once a switch is stored, before its chirp.
  std::function<void()> switched = nullptr;
  // Once a typed value is stored: before it is drawn back on its row, and after.
  std::function<void(const RuleResult&)> before_shown = nullptr;
  std::function<void(const RuleResult&)> after_shown = nullptr;
};

enum class ItemChange { kNone, kSwitched, kColourStepped, kTyped };

// Acts on item 1-n of one of the five setting menus and says what it did; an item without a
// setting (or a number the menu has no item for) does nothing. A typed value that its rule replaced rings the
// bell (an address without its zone quietly becomes 0:0/0.0).
ItemChange EditSettingItem(ScreenIo& io, ConfigTable& config, Menu menu, int item,
                           const SettingItemHooks& hooks = {});

}  // namespace tw
