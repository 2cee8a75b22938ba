// The Toggles menu's action: switches flip, chat colours step to the next
// colour, and the two netmail settings are typed in. Each redraws what changed.
#pragma once

#include "frame/program.h"

namespace tw {

// Enter on Toggles item 1-12, 14 or 15; any other item does nothing.
void EditTogglesItem(Program& program, int item);

// "SysOp-Window" and "User-Window" in the four chat colours: capitals (and
// [ \ ] ^ _) in the party's upper-case colour, the rest in its normal colour.
void DrawColourPreview(Program& program);

// "Name of Receiver" and "Address" with their values, in dark grey while
// netmails are not posted, or in the normal menu colours.
void DimReceiverItems(Program& program);
void ShowReceiverItems(Program& program);

}  // namespace tw
