#include "editing/toggles_menu.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "editing/line_editor.h"
#include "frame/effects.h"

namespace tw {

namespace {

constexpr int kLabelColumn = 22;
constexpr int kValueColumn = 46;
// Values stop before the box's right border: column 55 beside the switches
// and colours, column 77 beside the two netmail items.
constexpr int kUpperBorderColumn = 55;
constexpr int kLowerBorderColumn = 77;

constexpr int kUserColourItem = 6, kSysOpColourItem = 7;
constexpr int kUserUpperColourItem = 8, kSysOpUpperColourItem = 9;
constexpr int kPostNetMailsItem = 12;
constexpr int kReceiverItem = 14;
constexpr int kAddressItem = 15;

constexpr int kLabelColour = 11, kValueColour = 15, kDimColour = 8, kFrameColour = 1;
constexpr const char* kUnusableAddress = "0:0/0.0";

int RowOf(int item) { return item + 3; }
int EntryOf(int item) { return FieldIndexOf(Menu::kToggles, item); }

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

// Draws a value cell by cell, cut where the box ends, so that a long
// hand-edited value or a typed control code never spoils the frame.
void DrawValueText(Program& program, int row, int border_column, const std::string& value,
                   int foreground) {
  const std::size_t room = static_cast<std::size_t>(border_column - kValueColumn);
  DrawGlyphs(program.machine.screen, row, kValueColumn, value.substr(0, room),
             MakeAttribute(foreground, 0));
}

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
  const int row = RowOf(item);
  const std::string blanks(kUpperBorderColumn - kValueColumn, ' ');
  program.console.PrintAt(row, kValueColumn, 7, 0, blanks);
  DrawValueText(program, row, kUpperBorderColumn, ToUpper(value), kValueColour);
  program.console.SetColours(kValueColour, 0);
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
  Console& console = program.console;
  const int row = RowOf(item);
  const int entry = EntryOf(item);
  const int limit = Field(entry).limit;
  std::string& value = program.config[entry];

  const std::string fillers(static_cast<std::size_t>(limit), static_cast<char>(kFillerCharacter));
  console.PrintAt(row, kValueColumn - 1, 8, 0, "[" + fillers + "]");
  console.SetColours(7, 0);
  const std::size_t drawn_by_editor = value.size();
  const std::string typed = LineEditor(program, limit, row, kValueColumn, value);
  if (!typed.empty()) value = typed;
  if (item == kAddressItem) CompleteAddress(value, typed);

  // Wipe the field and whatever the old value left, up to the right border.
  console.PrintAt(row, kValueColumn - 1, 7, 0,
                  std::string(kLowerBorderColumn - kValueColumn + 1, ' '));
  if (kValueColumn + static_cast<int>(drawn_by_editor) > kLowerBorderColumn) {
    // A hand-edited value too long for the box ran over its border while it
    // was edited: put the border and its shadow back.
    console.PrintAt(row, kLowerBorderColumn, kFrameColour, 0, "\xB3  ");
  }
  DrawValueText(program, row, kLowerBorderColumn, value, kValueColour);
  console.SetColours(kValueColour, 0);
}

void DrawReceiverItems(Program& program, int label_colour, int value_colour) {
  for (const int item : {kReceiverItem, kAddressItem}) {
    const int row = RowOf(item);
    program.console.PrintAt(row, kLabelColumn, label_colour, 0,
                            program.texts.Label(kTogglesMenu, item));
    program.console.PrintAt(row, kValueColumn - 1, value_colour, 0, " ");
    DrawValueText(program, row, kLowerBorderColumn, program.config[EntryOf(item)], value_colour);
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
