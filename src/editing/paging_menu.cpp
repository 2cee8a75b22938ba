#include "editing/paging_menu.h"

#include <iterator>
#include <string>
#include <string_view>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "editing/menu_field.h"
#include "frame/effects.h"
#include "frame/menu_texts.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

enum class Kind { kName, kNumber, kPassword, kSilentBell, kPageTimes };

struct PagingItem {
  Kind kind;
  double upper_bound = 0;        // numbers only
  const char* replacement = "";  // what a number that cannot stand becomes
};

// Items 1-17 in menu order; the entries and field widths come from the field table.
const PagingItem kItems[] = {
    {Kind::kName},
    {Kind::kName},
    {Kind::kName},
    {Kind::kName},
    {Kind::kNumber, 35, "0"},     // Min. Page-Reason-Length
    {Kind::kNumber, 23, "23"},    // Page-Duration (sec)
    {Kind::kPassword},
    {Kind::kSilentBell},
    {Kind::kNumber, 65535, "0"},  // Emergency-Level
    {Kind::kNumber, 99, "1"},     // Max. Pages per Call
    {Kind::kPageTimes},
    {Kind::kPageTimes},
    {Kind::kPageTimes},
    {Kind::kPageTimes},
    {Kind::kPageTimes},
    {Kind::kPageTimes},
    {Kind::kPageTimes},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

constexpr int kValueColumn = ValueColumn(kPagingMenu);
constexpr int kLastColumnInBox = LastValueColumn(kPagingMenu, 1);
constexpr std::string_view kFallbackPageTimes = "00:00-00:00";

// Paging hours open with their colons and hyphen among the fillers, so the
// SysOp sees the form XX:XX-XX:XX before typing.
constexpr std::string_view kPageTimesGuide = "  :  -  :";

MenuField FieldOf(int item, int cells, std::string_view guide = {}) {
  return {item + 3, kValueColumn, cells, kLastColumnInBox, std::nullopt, guide};
}

// The door finds the hours by the first colon and the first hyphen; hours
// without them in place are replaced, with a bell for each test that fails.
void CheckPageTimes(Program& program, std::string& entry) {
  if (entry.find(':') != 2) {
    program.console.Bell();
    entry = kFallbackPageTimes;
  }
  if (entry.find('-') != 5) {
    program.console.Bell();
    entry = kFallbackPageTimes;
  }
}

// Switched in place: no field opens.
void SwitchSilentBell(Program& program, int item, std::string& entry) {
  entry = ToUpper(entry) == "N" ? "Y" : "N";
  PlayChirp(program.machine.speaker);
  ShowMenuValue(program, FieldOf(item, 0), entry == "N" ? "NO " : "YES");
}

// Opens the field, stores what the SysOp typed and applies the item's rule,
// also after Esc, so a bad value from the file is caught here.
void EditField(Program& program, const PagingItem& item, const MenuField& field,
               std::string& entry) {
  if (item.kind == Kind::kPassword) {
    // Stored in upper case as typed; an emptied field keeps the password as it was.
    const std::string result = EditMenuFieldText(program, field, entry);
    ClearMenuField(program, field);
    if (!result.empty()) entry = ToUpper(result);
    return ShowMenuValue(program, field, ToUpper(entry));
  }
  EditInMenuField(program, field, entry);
  if (item.kind == Kind::kPageTimes) CheckPageTimes(program, entry);
  if (item.kind == Kind::kNumber && !NumberStands(entry, item.upper_bound)) {
    program.console.Bell();
    entry = item.replacement;
  }
  ShowMenuValue(program, field, entry);
}

}  // namespace

bool NumberStands(std::string_view text, double upper_bound) {
  const double reading = NumericReading(text);
  return reading != 0 && reading <= upper_bound;
}

void EditPagingItem(Program& program, int item) {
  if (item < 1 || item > kItemCount) return;
  const PagingItem& definition = kItems[item - 1];
  const int entry_index = FieldIndexOf(Menu::kPaging, item);
  std::string& entry = program.config[entry_index];
  if (definition.kind == Kind::kSilentBell) {
    SwitchSilentBell(program, item, entry);
  } else {
    const std::string_view guide = definition.kind == Kind::kPageTimes ? kPageTimesGuide : "";
    EditField(program, definition, FieldOf(item, Field(entry_index).limit, guide), entry);
  }
}

}  // namespace tw
