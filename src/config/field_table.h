// What every line of TWINTALK.CFG means to this program: its key name, which
// menu item edits it, the label and help line the SysOp sees there, how long
// the line editor lets it grow, the value a new file starts with, and the rule
// its text must follow. The one place that knows all 102; the menus, the
// defaults and the rules are read from it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tw {

// The pull-down menus, numbered as the menu bar counts them.
enum class Menu {
  kNone = 0,  // the entry is never edited
  kGeneral = 1,
  kPaths = 2,
  kToggles = 3,
  kPaging = 4,
  kSoundSetup = 5,
  kStrings = 6,
};

// What may stand in a setting, and what becomes of a text that cannot.
// config/setting_rules.h applies them.
enum class RuleKind {
  kNotEdited,         // kept as loaded
  kText,              // stands as typed: names, titles, texts for callers
  kUpperCase,         // stored in upper case: passwords, command lines
  kSwitch,            // one of two words; anything else becomes the first
  kColour,            // a chat colour 1-15
  kNumber,            // a number neither 0 nor above the bound
  kPageTimes,         // paging hours XX:XX-XX:XX
  kDoorSys,           // the path of DOOR.SYS, the file name completed
  kExitinfo,          // the directory of EXITINFO.BBS, with its drive
  kLogDirectory,      // the directory the door writes its log into
  kDirectory,         // a directory that should exist
  kNetMailDirectory,  // the netmail directory, ending in a backslash
  kAddress,           // a netmail address zone:net/node.point
  kUserName,          // a user-list slot, "EMPTY SLOT" when free
};

struct Rule {
  RuleKind kind;
  std::string_view first = {};   // a switch's first word; what an unusable text becomes
  std::string_view second = {};  // a switch's second word
  double upper_bound = 0;        // numbers only
};

// What kind of value a setting holds, as its description names it.
enum class SettingKind {
  kText,      // a text for callers, a title, a line kept as loaded
  kPath,      // a file, a directory or a command line
  kName,      // a person's name or handle
  kNumber,    // a number
  kSwitch,    // one of two words
  kColour,    // a chat colour 1-15
  kHours,     // paging hours HH:MM-HH:MM
  kAddress,   // a netmail address
  kUserList,  // a slot of a user list
  kPassword,  // a password
};

// The words a kNoYes setting is shown as, stored as N and Y.
inline constexpr std::string_view kShownNo = "NO";
inline constexpr std::string_view kShownYes = "YES";

// How a menu shows a setting after its label.
enum class ValueForm {
  kHidden,   // not shown in a menu
  kUpper,    // in upper case
  kAsIs,     // as it is
  kSquare,   // a small square in the setting's colour
  kNoYes,    // "NO " for N, else "YES" (kShownNo, kShownYes)
  kFirst17,  // the first 17 characters
  kFirst45,  // the first 45 characters
};

struct FieldInfo {
  int index;                       // ConfigTable entry, 1-102
  std::string_view key;            // the name scripts use, e.g. "paging.page-duration";
                                   // empty for the entries that are not in the file
  Menu menu;                       // the menu whose item edits it
  int item;                        // that item's number from 1; 0 when not edited
  int slot;                        // 1-10 for the two user lists (General items 2 and 3), else 0
  std::string_view label;          // the item's name (menus pad it); empty when not edited
  int limit;                       // most characters the line editor takes; 0 when
                                   // switched, cycled or not edited
  std::string_view default_value;  // what a new file holds
  Rule rule;
  ValueForm shown;
  std::string_view help;  // the menu's help line for the item, unpadded
  SettingKind kind;
  std::string_view use;  // what the door does with it, one or two sentences
};

constexpr int kFieldCount = 102;

// The menus' names on the bar.
constexpr std::string_view MenuName(Menu menu) {
  constexpr std::string_view kNames[] = {"",       "General",     "Paths",  "Toggles",
                                         "Paging", "Sound-Setup", "Strings"};
  const int number = static_cast<int>(menu);
  return number >= 1 && number <= 6 ? kNames[number] : std::string_view();
}

// The General menu's items, unpadded: tools rather than settings of their own
// (items 2 and 3 edit the two user lists, item 4 the SysOp's key password).
struct GeneralItem {
  std::string_view label;
  std::string_view help;
};
inline constexpr GeneralItem kGeneralItems[] = {
    {"Program-Information", "Information about the Software"},
    {"Quiet-User-Editor", "Disable paging with sound for certain Users"},
    {"Black-List-Editor", "Kick all listed Users offline if they try to page you"},
    {"SysOp-Key-Password", "View and edit SysOp-Password  'OFF' disables Pwd"},
    {"Save & Exit", "Save the Config and Exit to Dos"},
    {"Exit w/o Save", "Exit to Dos without saving"},
};

// The field of entry 1-102; throws std::out_of_range for any other index.
const FieldInfo& Field(int index);
std::string DefaultValue(int index);
// All fields, entry 1 first.
std::span<const FieldInfo> AllFields();

// A setting as the SysOp knows it: its label, or its key where no menu shows it.
constexpr std::string_view SettingName(const FieldInfo& field) {
  return field.label.empty() ? field.key : field.label;
}

// The entry that a menu item (and, for the user lists, slot) edits; 0 when none.
int FieldIndexOf(Menu menu, int item, int slot = 0);
// The field of a key name, or nullptr when no field has it.
const FieldInfo* FieldOfKey(std::string_view key);

// The nine page songs: file name and title of song n (1-9).
constexpr int kPageSongs = 9;
constexpr int SongFileIndex(int song) { return 53 + 2 * song; }
constexpr int SongTitleIndex(int song) { return 54 + 2 * song; }

// The two user lists of the General menu: ten slots each, "EMPTY SLOT" when free.
constexpr int kUserListSlots = 10;
constexpr int QuietUserIndex(int slot) { return 19 + slot; }
constexpr int BlackUserIndex(int slot) { return 39 + slot; }
inline constexpr std::string_view kEmptySlot = "EMPTY SLOT";

// The SysOp's key password, asked for by the door's SysOp keys; "OFF" for none.
constexpr int kSysOpPasswordIndex = 39;
// "Post NetMails": YES lets the receiver's name and address be edited.
constexpr int kPostNetMailsIndex = 88;
// The line that holds the layout marker.
constexpr int kFormatMarkerIndex = 100;

// Line 100 begins with this character; files of the older layout do not.
constexpr char kFormatMarker = '\x01';

}  // namespace tw
