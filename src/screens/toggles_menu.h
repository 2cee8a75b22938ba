// The Toggles menu's action: switches flip, chat colours step to the next
// colour, and the two netmail settings are typed in. Each redraws what changed.
#pragma once

#include "config/config_table.h"
#include "platform/console.h"
#include "ui/screen_io.h"

namespace tw {

// Enter on Toggles item 1-12, 14 or 15; any other item does nothing.
void EditTogglesItem(ScreenIo& io, ConfigTable& config, int item);

// Whether "Post NetMails" is on: only then can the receiver's name and
// address be reached, and the menu has 15 items instead of 12.
bool NetMailsPosted(const ConfigTable& config);
int ToggleItemCount(const ConfigTable& config);

// "SysOp-Window" and "User-Window" in the four chat colours: capitals (and
// [ \ ] ^ _) in the party's upper-case colour, the rest in its normal colour.
void DrawColourPreview(Console& console, const ConfigTable& config);

// "Name of Receiver" and "Address" with their values, in dark grey while
// netmails are not posted, or in the normal menu colours.
void DimReceiverItems(Console& console, const ConfigTable& config);
void ShowReceiverItems(Console& console, const ConfigTable& config);

}  // namespace tw
