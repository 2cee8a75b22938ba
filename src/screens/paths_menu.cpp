#include "screens/paths_menu.h"

#include "config/field_table.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "ui/colours.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"
#include "ui/message_row.h"

namespace tw {

namespace {

constexpr int kNetMailsItem = 7;
constexpr int kFieldCells = 46;  // on every item, though Exitinfo.Bbs takes only 45 characters

// The message line says so for two seconds, or until a key (which is the
// menu's next key), then the item's help line comes back.
void WarnMissingDirectory(ScreenIo& io, int item) {
  Console& console = io.console;
  ShowMessage(console, "Directory does NOT exist! Don't forget to create it!    ", role::kWarning);
  console.Bell();
  io.clock.WaitUnlessKey(2.0);
  ShowMessage(console, std::string(55, ' '));
  ShowMessage(console, HelpLine(kPathsMenu, item));
  SetColours(console, role::kLabel);
}

}  // namespace

void EditPathsItem(ScreenIo& io, ConfigTable& config, const DirectoryLookup& directory_exists,
                   int item) {
  const int entry = FieldIndexOf(Menu::kPaths, item);
  if (entry == 0) return;
  const MenuField field{ItemRow(item), ValueColumn(kPathsMenu), kFieldCells,
                        LastValueColumn(kPathsMenu, item), Field(entry).limit};
  const RuleResult result = EditSetting(io, field, Field(entry), config, directory_exists);
  if (result.replaced()) io.console.Bell();
  // The netmail directory is shown before its warning, the others after.
  if (result.directory_missing && item != kNetMailsItem) WarnMissingDirectory(io, item);

  // The whole setting is kept; the menu shows what fits inside the box.
  ClearMenuField(io, field);
  ShowMenuValue(io, field, ToUpper(config[entry]));

  if (result.directory_missing && item == kNetMailsItem) WarnMissingDirectory(io, item);
}

void CheckDirectory(ScreenIo& io, const DirectoryLookup& directory_exists, const std::string& path,
                    int item) {
  if (!directory_exists(path)) WarnMissingDirectory(io, item);
}

}  // namespace tw
