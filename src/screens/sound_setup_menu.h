// The Sound-Setup menu's action: the SoundBlaster switch, the card's port, IRQ
// and DMA channel, and the titles of the nine page songs.
#pragma once

#include <array>
#include <string_view>

#include "config/config_table.h"
#include "config/field_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// The page-song titles that suit each kind of sound, songs 1 to 9. A file
// created in this run gets the set that matches the SoundBlaster switch.
inline constexpr std::array<std::string_view, kPageSongs> SpeakerTitleSet = {
    "Suicide",          "Rose of Texas", "The Boxer",   "Top of the World", "Yankee Doodle",
    "Part of Starwars", "Equinoxe",      "Sweet Child", "Popcorn"};
inline constexpr std::array<std::string_view, kPageSongs> BlasterTitleSet = {
    "Harley Music",    "Blood-Money",  "G.o.d.",     "Be Happy",     "Hunter",
    "Leave the Brain", "Little China", "Princesong", "Stationed Out"};

// In a run that created the file, the titles follow the SoundBlaster switch:
// the set that suits the sound now chosen replaces all nine (titles edited
// since included).
void StoreTitlesForSound(ConfigTable& config);

// Switches, edits or checks the setting of Sound-Setup item 1-13 and redraws
// it; any other item does nothing. In a run that created the file, the
// switch also swaps the titles, and the menu is to be drawn again.
Outcome EditSoundSetupItem(ScreenIo& io, ConfigTable& config, int item, bool new_config_created);

}  // namespace tw
