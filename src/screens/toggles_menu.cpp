#include "screens/toggles_menu.h"

#include <string>

#include "config/field_table.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "ui/colours.h"
#include "ui/effects.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"

namespace tw {

namespace {

constexpr int kLabelColumn = 22;
constexpr int kValueColumn = ValueColumn(kTogglesMenu);
// Values stop before the box's right border: it stands at column 55 beside
// the switches and colours, at column 77 beside the two netmail items.
constexpr int kUpperLastColumn = LastValueColumn(kTogglesMenu, 1);
constexpr int kLowerLastColumn = LastValueColumn(kTogglesMenu, 14);

constexpr int kUserColourItem = 6, kSysOpColourItem = 7;
constexpr int kUserUpperColourItem = 8, kSysOpUpperColourItem = 9;
constexpr int kPostNetMailsItem = 12;
constexpr int kReceiverItem = 14;
constexpr int kAddressItem = 15;

int RowOf(int item) { return ItemRow(item); }
int EntryOf(int item) { return FieldIndexOf(Menu::kToggles, item); }
int LastColumnOf(int item) { return item >= kReceiverItem ? kLowerLastColumn : kUpperLastColumn; }
// Where an item's value stands; only the two netmail items open a field.
MenuField ValueField(int item) {
  return {RowOf(item), kValueColumn, Field(EntryOf(item)).limit, LastColumnOf(item)};
}

bool IsColourItem(int item) { return item >= kUserColourItem && item <= kSysOpUpperColourItem; }

void FlipToggle(ScreenIo& io, ConfigTable& config, int item) {
  config.Set(EntryOf(item), FlipSwitch(Field(EntryOf(item)).rule, config[EntryOf(item)]));
  const std::string& value = config[EntryOf(item)];
  if (item == kPostNetMailsItem) {
    // The netmail items can only be reached while netmails are posted.
    if (NetMailsPosted(config)) ShowReceiverItems(io.console, config);
    else DimReceiverItems(io.console, config);
  }
  PlayChirp(io.speaker);
  ShowMenuValue(io, ValueField(item), ToUpper(value));
}

void StepColour(ScreenIo& io, ConfigTable& config, int item) {
  PlayChirp(io.speaker);
  const int colour = NextChatColour(config[EntryOf(item)]);
  config.Set(EntryOf(item), std::to_string(colour));
  io.console.PrintAt(RowOf(item), kValueColumn, colour, kBlack, "\xFE ");
  DrawColourPreview(io.console, config);
}

// The receiver's name stands as typed; an address is completed to the form
// zone:net/node.point, and one without its zone and net/node becomes 0:0/0.0
// without a bell.
void EditReceiverItem(ScreenIo& io, ConfigTable& config, int item) {
  const MenuField field = ValueField(item);
  EditSetting(io, field, Field(EntryOf(item)), config);
  ClearMenuField(io, field);
  ShowMenuValue(io, field, config[EntryOf(item)]);
}

void DrawReceiverItems(Console& console, const ConfigTable& config, Colours label, Colours value) {
  for (const int item : {kReceiverItem, kAddressItem}) {
    const int row = RowOf(item);
    PrintAt(console, row, kLabelColumn, label, MenuLabel(kTogglesMenu, item));
    PrintAt(console, row, kValueColumn - 1, value, " ");
    DrawMenuValue(console, ValueField(item), config[EntryOf(item)], value.foreground);
  }
}

}  // namespace

void EditTogglesItem(ScreenIo& io, ConfigTable& config, int item) {
  const int entry = EntryOf(item);
  if (entry == 0) return;
  if (Field(entry).rule.kind == RuleKind::kSwitch) {
    FlipToggle(io, config, item);
  } else if (IsColourItem(item)) {
    StepColour(io, config, item);
  } else if (item == kReceiverItem || item == kAddressItem) {
    EditReceiverItem(io, config, item);
  }
}

bool NetMailsPosted(const ConfigTable& config) { return SameIgnoringCase(config[kPostNetMailsIndex], "YES"); }

int ToggleItemCount(const ConfigTable& config) { return NetMailsPosted(config) ? 15 : 12; }

void DrawColourPreview(Console& console, const ConfigTable& config) {
  auto word = [&](int row, const std::string& text, int upper_entry, int normal_entry) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool upper = text[i] >= 65 && text[i] <= 95;
      const int colour = ChatColour(config[upper ? upper_entry : normal_entry]);
      // A colour only a hand-edited file can hold shows in grey, as its square does.
      console.PrintAt(row, 62 + static_cast<int>(i), colour > 0 ? colour : kGrey, kBlack,
                      text.substr(i, 1));
    }
  };
  word(10, "SysOp-Window", EntryOf(kSysOpUpperColourItem), EntryOf(kSysOpColourItem));
  word(12, "User-Window", EntryOf(kUserUpperColourItem), EntryOf(kUserColourItem));
}

void DimReceiverItems(Console& console, const ConfigTable& config) {
  DrawReceiverItems(console, config, role::kDimmed, role::kDimmed);
  SetColours(console, role::kDimmed);
}

void ShowReceiverItems(Console& console, const ConfigTable& config) {
  DrawReceiverItems(console, config, role::kLabel, role::kValue);
  SetColours(console, role::kLabel);
}

}  // namespace tw
