// What every line of TWINTALK.CFG means to this program: which menu item edits
// it, the label the SysOp sees there, how long the line editor lets it grow,
// and the value a new file starts with. The one place that knows all 102.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tw {

// The pull-down menus, numbered as the menu bar counts them (MenuIndex).
enum class Menu {
  kNone = 0,  // the entry is never edited
  kGeneral = 1,
  kPaths = 2,
  kToggles = 3,
  kPaging = 4,
  kSoundSetup = 5,
  kStrings = 6,
};

struct FieldInfo {
  int index;   // ConfigTable entry, 1-102
  Menu menu;   // the menu whose item edits it
  int item;    // that item's number from 1; 0 when not edited
  int slot;    // 1-10 for the two user lists (General items 2 and 3), else 0
  std::string_view label;          // the item's name (menus pad it); empty when not edited
  int limit;                       // most characters the line editor takes; 0 when
                                   // switched, cycled or not edited
  std::string_view default_value;  // what a new file holds
};

constexpr int kFieldCount = 102;

// The field of entry 1-102; throws std::out_of_range for any other index.
const FieldInfo& Field(int index);
std::string DefaultValue(int index);
// All fields, entry 1 first.
std::span<const FieldInfo> AllFields();

// The entry that a menu item (and, for the user lists, slot) edits; 0 when none.
int FieldIndexOf(Menu menu, int item, int slot = 0);

// The nine page songs: file name and title of song n (1-9).
constexpr int kPageSongs = 9;
constexpr int SongFileIndex(int song) { return 53 + 2 * song; }
constexpr int SongTitleIndex(int song) { return 54 + 2 * song; }

// The two user lists of the General menu: ten slots each, "EMPTY SLOT" when free.
constexpr int kUserListSlots = 10;
constexpr int QuietUserIndex(int slot) { return 19 + slot; }
constexpr int BlackUserIndex(int slot) { return 39 + slot; }

// Line 100 begins with this character; files of the older layout do not.
constexpr char kFormatMarker = '\x01';

}  // namespace tw
