#include "editing/paths_menu.h"

#include <string_view>

#include "config/field_table.h"
#include "config/setting_text.h"
#include "editing/directory_test.h"
#include "editing/menu_field.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

enum PathsItem {
  kDoorSys = 1,
  kExitinfo,
  kF2CommandLine,
  kF3CommandLine,
  kLogFile,
  kReceiveDir,
  kNetMails
};

constexpr int kValueColumn = ValueColumn(kPathsMenu);
constexpr int kFieldCells = 46;  // on every item, though Exitinfo.Bbs takes only 45 characters
constexpr int kLastColumn = LastValueColumn(kPathsMenu, 1);

bool EndsWithBackslash(const std::string& value) { return !value.empty() && value.back() == '\\'; }

bool Contains(const std::string& value, std::string_view text) {
  return ToUpper(value).find(text) != std::string::npos;
}

// Brings the setting into the form the door reads, from the editor's result
// (empty keeps the setting). True when an unusable value was replaced.
bool StoreResult(int item, std::string& value, std::string result) {
  if (item == kNetMails && !result.empty() && !EndsWithBackslash(result)) result += '\\';
  if (!result.empty()) value = ToUpper(result);
  switch (item) {
    case kDoorSys:
      if (!Contains(value, "DOOR.SYS"))
        value += EndsWithBackslash(value) ? "DOOR.SYS" : "\\DOOR.SYS";
      return false;
    case kExitinfo: {
      // The file itself was given: keep its directory, backslash included.
      // (Cut after the name's backslash, so C:\RA\EXITINFO.BBS\ gives C:\RA\ too.)
      const std::size_t file = ToUpper(value).rfind("\\EXITINFO.BBS");
      if (file != std::string::npos) value.erase(file + 1);
      if (!EndsWithBackslash(value)) value += '\\';
      if (value.find(':') == std::string::npos) {
        value = "C:\\RA\\NODE*N\\";
        return true;
      }
      return false;
    }
    case kLogFile: {
      // The door names its log file itself; it wants the directory.
      const bool replaced = Contains(value, ".LOG");
      if (replaced) value = "C:\\RA\\LOGS";
      if (EndsWithBackslash(value)) value.pop_back();
      return replaced;
    }
    default:
      return false;
  }
}

}  // namespace

void EditPathsItem(Program& program, int item) {
  const int entry = FieldIndexOf(Menu::kPaths, item);
  std::string& value = program.config[entry];
  const MenuField field{item + 3, kValueColumn, kFieldCells, kLastColumn, Field(entry).limit};

  const std::string result = EditMenuFieldText(program, field, value);
  if (StoreResult(item, value, result)) program.console.Bell();
  if (item == kLogFile || item == kReceiveDir) CheckDirectory(program, value, item);

  // The whole setting is kept; the menu shows what fits inside the box.
  ClearMenuField(program, field);
  ShowMenuValue(program, field, ToUpper(value));

  if (item == kNetMails) CheckDirectory(program, value, item);
}

void CheckDirectory(Program& program, const std::string& path, int item) {
  if (DirectoryExists(path, program.drive_map)) return;
  Console& console = program.console;
  console.PrintAt(23, 1, 12, 1, "Directory does NOT exist! Don't forget to create it!    ");
  console.Bell();
  // The key that ends the pause early is the menu's next key.
  program.machine.clock.WaitUnlessKey(2.0);
  console.PrintAt(23, 1, 15, 1, std::string(55, ' '));
  console.PrintAt(23, 1, 15, 1, program.texts.HelpLine(kPathsMenu, item));
  console.SetColours(11, 0);
}

}  // namespace tw
