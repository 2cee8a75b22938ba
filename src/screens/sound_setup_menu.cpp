#include "screens/sound_setup_menu.h"

#include <string>

#include "ui/menu_layout.h"
#include "ui/setting_item.h"

namespace tw {

namespace {

void StoreTitles(ConfigTable& config, const std::array<std::string_view, kPageSongs>& titles) {
  for (int song = 1; song <= kPageSongs; ++song) {
    config.Set(SongTitleIndex(song), std::string(titles[static_cast<std::size_t>(song - 1)]));
  }
}

}  // namespace

// The card's numbers are checked after Esc too, so a bad value from the file is caught here.
Outcome EditSoundSetupItem(ScreenIo& io, ConfigTable& config, int item, bool new_config_created) {
  const ItemChange change = EditSettingItem(io, config, Menu::kSoundSetup, item);
  // A file made in this run still holds the stock titles: give it the set
  // that suits the sound now chosen (titles edited since are replaced too).
  if (change != ItemChange::kSwitched || item != sound_setup_item::kSoundBlaster || !new_config_created) {
    return Outcome::Stay();
  }
  StoreTitlesForSound(config);
  return Outcome::RedrawMenu();
}

void StoreTitlesForSound(ConfigTable& config) {
  const std::string& sound_blaster = config[FieldIndexOf(Menu::kSoundSetup, sound_setup_item::kSoundBlaster)];
  StoreTitles(config, sound_blaster == "YES" ? BlasterTitleSet : SpeakerTitleSet);
}

}  // namespace tw
