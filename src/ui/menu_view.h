// An open pull-down menu on the screen, drawn from its description: the title
// on the bar, the box, every label with its value, the highlight and the help
// line; and which title or item stands under a mouse click.
#pragma once

#include <string>
#include <string_view>

#include "config/config_table.h"
#include "config/field_table.h"
#include "platform/dos_console.h"
#include "ui/colours.h"

namespace tw {

// When a value is drawn: as the menu opens, or back on its row after an edit.
// Song titles and the texts for callers open with only their first 17 or 45
// characters; once edited, as much as the room takes stands.
enum class ValueMoment { kOpening, kEdited };

// How a setting's value reads after its label, at most `room` columns of it.
// A chat colour reads as its square, or "?" for a colour no menu makes (only
// a hand-edited file holds one).
std::string ShownValue(const FieldInfo& field, std::string_view entry, int room, ValueMoment moment);

// Whether "Post NetMails" is on: only then can the receiver's name and
// address be reached.
bool NetMailsPosted(const ConfigTable& config);
// The number of items the highlight can reach in a menu (Toggles has 15 while
// netmails are posted, 12 otherwise).
int LastItemOf(const ConfigTable& config, Menu menu);

// Draws the menu's title, box, labels and values, item 1 highlighted (the
// focus on it) and its help line on the message row.
void DrawMenu(DosConsole& console, const ConfigTable& config, Menu menu);
// Takes the highlight and the focus from item `from` to item `to` and shows
// `to`'s help line.
void DrawHighlightMove(DosConsole& console, Menu menu, int from, int to);
// The focus on the first letter of an item's label, where a screen reader
// starts reading the item.
void FocusOnItem(Screen& screen, Menu menu, int item);

// The menu whose title stands at (row, column) on the bar; Menu::kNone for none.
Menu MenuTitleAt(int row, int column);
// The item of the open menu whose row (inside the box) holds (row, column);
// 0 for none. The junction row and items that cannot be chosen now (Toggles'
// receiver while no NetMails are posted) are none.
int MenuItemAt(const ConfigTable& config, Menu menu, int row, int column);

// "SysOp-Window" and "User-Window" in the four chat colours: capitals (and
// [ \ ] ^ _) in the party's upper-case colour, the rest in its normal colour.
void DrawColourPreview(DosConsole& console, const ConfigTable& config);

// "Name of Receiver" and "Address" with their values, in dark grey while
// netmails are not posted, or in the normal menu colours.
void DimReceiverItems(DosConsole& console, const ConfigTable& config);
void ShowReceiverItems(DosConsole& console, const ConfigTable& config);

}  // namespace tw
