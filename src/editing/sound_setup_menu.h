// The Sound-Setup menu's action: the SoundBlaster switch, the card's port, IRQ
// and DMA channel, and the titles of the nine page songs.
#pragma once

#include <array>
#include <string_view>

#include "config/field_table.h"
#include "frame/program.h"

namespace tw {

// The page-song titles that suit each kind of sound, songs 1 to 9. A file
// created in this run gets the set that matches the SoundBlaster switch.
inline constexpr std::array<std::string_view, kPageSongs> SpeakerTitleSet = {
    "Suicide",          "Rose of Texas", "The Boxer",   "Top of the World", "Yankee Doodle",
    "Part of Starwars", "Equinoxe",      "Sweet Child", "Popcorn"};
inline constexpr std::array<std::string_view, kPageSongs> BlasterTitleSet = {
    "Harley Music",    "Blood-Money",  "G.o.d.",     "Be Happy",     "Hunter",
    "Leave the Brain", "Little China", "Princesong", "Stationed Out"};

// Switches, edits or checks the setting of Sound-Setup item 1-13 and redraws
// it (the whole menu when the titles were swapped); any other item does nothing.
void EditSoundSetupItem(Program& program, int item);

}  // namespace tw
