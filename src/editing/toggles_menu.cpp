#include "editing/toggles_menu.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "editing/menu_field.h"
#include "frame/effects.h"
#include "frame/menu_bar.h"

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

constexpr int kLabelColour = 11, kValueColour = 15, kDimColour = 8;
constexpr const char* kUnusableAddress = "0:0/0.0";

int RowOf(int item) { return item + 3; }
int EntryOf(int item) { return FieldIndexOf(Menu::kToggles, item); }
int LastColumnOf(int item) { return item >= kReceiverItem ? kLowerLastColumn : kUpperLastColumn; }
// Where an item's value stands; only the two netmail items open a field.
MenuField ValueField(int item) {
  return {RowOf(item), kValueColumn, Field(EntryOf(item)).limit, LastColumnOf(item)};
}

// The two words of a switch; a stored word that is neither becomes the first.
struct SwitchWords {
  const char* first;
  const char* second;
};

std::optional<SwitchWords> SwitchOf(int item) {
  switch (item) {
    case 1: return SwitchWords{"REALNAME", "HANDLE"};
    case 2: case 3: case 4: case 5: return SwitchWords{"ON", "OFF"};
    case 10: case 11: case kPostNetMailsItem: return SwitchWords{"YES", "NO"};
    default: return std::nullopt;
  }
}

bool IsColourItem(int item) { return item >= kUserColourItem && item <= kSysOpUpperColourItem; }


void FlipSwitch(Program& program, int item, const SwitchWords& words) {
  std::string& value = program.config[EntryOf(item)];
  value = ToUpper(value) == words.first ? words.second : words.first;
  if (item == kPostNetMailsItem) {
    // The netmail items can only be reached while netmails are posted.
    const bool posting = value == "YES";
    program.menu.toggle_item_count = posting ? 15 : 12;
    if (posting) ShowReceiverItems(program);
    else DimReceiverItems(program);
  }
  PlayChirp(program.machine.speaker);
  ShowMenuValue(program, ValueField(item), ToUpper(value));
}

// The colour after the stored one in the cycle 1, 2 ... 15, 1. Anything that
// is not a whole number from 0 to 14 (empty, a word, 15, or a hand-edited 16,
// -3 or 7.5) starts the cycle again at 1, so black is never produced.
int NextChatColour(const std::string& stored) {
  const double reading = NumericReading(stored);
  if (reading >= 0 && reading <= 14 && reading == std::floor(reading)) {
    return static_cast<int>(reading) + 1;
  }
  return 1;
}

void StepColour(Program& program, int item) {
  PlayChirp(program.machine.speaker);
  const int colour = NextChatColour(program.config[EntryOf(item)]);
  program.config[EntryOf(item)] = std::to_string(colour);
  program.console.PrintAt(RowOf(item), kValueColumn, colour, 0, "\xFE ");
  DrawColourPreview(program);
}

// Brings a typed address into the form zone:net/node.point. The zone and the
// net/node part are looked for in what was typed (Esc gives the old address
// back), so a field without them, also an emptied one, becomes 0:0/0.0.
void CompleteAddress(std::string& address, const std::string& typed) {
  if (typed.find('/') == std::string::npos || typed.find(':') == std::string::npos) {
    address = kUnusableAddress;
  }
  if (address.find('.') == std::string::npos) address += ".0";
  if (address.back() == '.') address += "0";
}

void EditReceiverItem(Program& program, int item) {
  std::string& value = program.config[EntryOf(item)];
  const MenuField field = ValueField(item);
  const std::string typed = EditMenuFieldText(program, field, value);
  if (!typed.empty()) value = typed;
  if (item == kAddressItem) CompleteAddress(value, typed);

  ClearMenuField(program, field);
  ShowMenuValue(program, field, value);
}

void DrawReceiverItems(Program& program, int label_colour, int value_colour) {
  for (const int item : {kReceiverItem, kAddressItem}) {
    const int row = RowOf(item);
    program.console.PrintAt(row, kLabelColumn, label_colour, 0,
                            program.texts.Label(kTogglesMenu, item));
    program.console.PrintAt(row, kValueColumn - 1, value_colour, 0, " ");
    DrawMenuValue(program, ValueField(item), program.config[EntryOf(item)], value_colour);
  }
}

}  // namespace

void EditTogglesItem(Program& program, int item) {
  if (const std::optional<SwitchWords> words = SwitchOf(item)) {
    FlipSwitch(program, item, *words);
  } else if (IsColourItem(item)) {
    StepColour(program, item);
  } else if (item == kReceiverItem || item == kAddressItem) {
    EditReceiverItem(program, item);
  }
}

void DrawColourPreview(Program& program) {
  auto word = [&](int row, const std::string& text, int upper_entry, int normal_entry) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool upper = text[i] >= 65 && text[i] <= 95;
      const int colour = ChatColour(program.config[upper ? upper_entry : normal_entry]);
      // A colour only a hand-edited file can hold shows in grey, as its square does.
      program.console.PrintAt(row, 62 + static_cast<int>(i), colour > 0 ? colour : 7, 0,
                              text.substr(i, 1));
    }
  };
  word(10, "SysOp-Window", EntryOf(kSysOpUpperColourItem), EntryOf(kSysOpColourItem));
  word(12, "User-Window", EntryOf(kUserUpperColourItem), EntryOf(kUserColourItem));
}

void DimReceiverItems(Program& program) {
  DrawReceiverItems(program, kDimColour, kDimColour);
  program.console.SetColours(kDimColour, 0);
}

void ShowReceiverItems(Program& program) {
  DrawReceiverItems(program, kLabelColour, kValueColour);
  program.console.SetColours(kLabelColour, 0);
}

}  // namespace tw
