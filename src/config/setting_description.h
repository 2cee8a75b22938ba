// Every setting explained for the SysOp, made from its row of the field
// table alone: where the menus edit it, what the door does with it, what kind
// of value it holds, what its rule keeps, converts, replaces and warns about,
// and its default. twconfig --explain, the manual page's list of keys and the
// line mode's "?" all print this one description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/field_table.h"

namespace tw {

struct SettingDescription {
  std::string key;    // e.g. "paging.page-duration"
  int line = 0;       // its line in TWINTALK.CFG
  std::string place;  // where the menus edit it: "Paging menu, item 6"; "not in the menus"
  std::string label;  // the item's label there; empty when not edited
  std::string help;   // the help line the menus show for it; may be empty
  std::string use;    // what the door does with it
  std::string kind;   // "number", "switch", "path" ...
  int width = 0;      // most characters the menus' field takes; 0 when not typed
  // The rule, each part a sentence (or empty when the rule has none):
  std::string form;           // what it holds: "a number from 1 to 23"
  std::string stored;         // how the menus store what stands: "in upper case"
  std::string replaced;       // what the menus replace, and by what; --set refuses exactly this
  std::string warned;         // what stands but draws a warning from --check and --set
  std::string words;          // a switch's two words: "ON or OFF"; empty for other kinds
  std::string default_value;  // as a new file holds it, in the file's code page 437
};

SettingDescription DescribeSetting(const FieldInfo& field);

// The description as lines of text "Name:  text" (the value column aligned),
// the first line naming the key and its line; texts in code page 437. Long
// texts stay on one line: the reader's terminal or pager wraps them.
std::vector<std::string> DescriptionLines(const SettingDescription& description);

// One line of a description: "  Name:     text".
std::string DescriptionLine(std::string_view name, std::string_view text);

// A default or a value as a description shows it: "(empty)" for nothing, a
// control code by its number.
std::string ShownValue(const std::string& value);

}  // namespace tw
