#include "screens/sound_setup_menu.h"

#include <string>

#include "config/setting_rules.h"
#include "ui/effects.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"

namespace tw {

namespace {

constexpr int kValueColumn = ValueColumn(kSoundSetupMenu);
constexpr int kLastColumnInBox = LastValueColumn(kSoundSetupMenu, 1);
constexpr int kSoundBlasterItem = 1;

MenuField FieldOf(int item, int cells) { return {ItemRow(item), kValueColumn, cells, kLastColumnInBox}; }

void StoreTitles(ConfigTable& config, const std::array<std::string_view, kPageSongs>& titles) {
  for (int song = 1; song <= kPageSongs; ++song) {
    config.Set(SongTitleIndex(song), std::string(titles[static_cast<std::size_t>(song - 1)]));
  }
}

Outcome SwitchSoundBlaster(ScreenIo& io, ConfigTable& config, bool new_config_created) {
  const FieldInfo& field = Field(FieldIndexOf(Menu::kSoundSetup, kSoundBlasterItem));
  config.Set(field.index, FlipSwitch(field.rule, config[field.index]));
  const std::string& entry = config[field.index];
  PlayChirp(io.speaker);
  ShowMenuValue(io, FieldOf(kSoundBlasterItem, 0), entry);
  // A file made in this run still holds the stock titles: give it the set
  // that suits the sound now chosen (titles edited since are replaced too).
  if (!new_config_created) return Outcome::Stay();
  StoreTitles(config, entry == "YES" ? BlasterTitleSet : SpeakerTitleSet);
  return Outcome::RedrawMenu();
}

}  // namespace

Outcome EditSoundSetupItem(ScreenIo& io, ConfigTable& config, int item, bool new_config_created) {
  const int entry_index = FieldIndexOf(Menu::kSoundSetup, item);
  if (entry_index == 0) return Outcome::Stay();
  if (item == kSoundBlasterItem) return SwitchSoundBlaster(io, config, new_config_created);

  // The card's numbers are checked after Esc too, so a bad value from the file is caught here.
  const MenuField field = FieldOf(item, Field(entry_index).limit);
  const RuleResult result = EditSetting(io, field, Field(entry_index), config);
  ClearMenuField(io, field);
  if (result.replaced()) io.console.Bell();
  ShowMenuValue(io, field, config[entry_index]);
  return Outcome::Stay();
}

}  // namespace tw
