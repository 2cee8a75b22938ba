#include "editing/paging_menu.h"

#include <iterator>
#include <string>
#include <vector>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "editing/line_editor.h"
#include "editing/menu_field.h"
#include "frame/effects.h"
#include "frame/menu_texts.h"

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

constexpr int kValueColumn = 56;
constexpr int kLastColumnInBox = 76;  // the box border stands at column 77
constexpr std::string_view kFallbackPageTimes = "00:00-00:00";

MenuField FieldOf(int item, int cells) { return {item + 3, kValueColumn, cells, kLastColumnInBox}; }

// Paging hours open with their colons and hyphen among the fillers, so the
// SysOp sees the form XX:XX-XX:XX before typing; the typed text goes over
// them from the left like any other. Otherwise as EditInMenuField, which has
// no guide characters: a long stored text overruns the border while edited,
// so what stands beyond it is put back.
void EditPageTimesField(Program& program, const MenuField& field, std::string& entry) {
  Screen& screen = program.machine.screen;
  std::vector<Cell> past_border;
  for (int column = field.last_column + 1; column <= kColumns; ++column) {
    past_border.push_back(screen.At(field.row, column));
  }

  std::string inside(static_cast<std::size_t>(field.cells), static_cast<char>(kFillerCharacter));
  inside[2] = ':';
  inside[5] = '-';
  inside[8] = ':';
  Console& console = program.console;
  console.PrintAt(field.row, field.column - 1, 8, 0, "[" + inside + "]");
  console.SetColours(7, 0);
  const std::string result = LineEditor(program, field.cells, field.row, field.column, entry);
  if (!result.empty()) entry = result;

  console.PrintAt(field.row, field.column - 1, 7, 0, " ");  // the "["; the value goes over the rest
  int column = field.last_column + 1;
  for (const Cell& cell : past_border) screen.Put(field.row, column++, cell);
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
  if (item.kind == Kind::kPageTimes) {
    EditPageTimesField(program, field, entry);
    CheckPageTimes(program, entry);
  } else {
    EditInMenuField(program, field, entry);
  }
  // The password is kept in upper case, also one from a hand-edited file.
  if (item.kind == Kind::kPassword) entry = ToUpper(entry);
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
    EditField(program, definition, FieldOf(item, Field(entry_index).limit), entry);
  }
}

}  // namespace tw
