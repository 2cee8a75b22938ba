// Settings as text, one KEY=VALUE line each: what --list prints and what
// --set-from reads back, so a node's settings can be copied to another or
// kept in a file under version control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/field_table.h"

namespace tw {

// "KEY=VALUE\n": the value exactly as given, blanks, equals signs and all.
std::string SettingLine(const FieldInfo& field, std::string_view value);

struct SettingsFileLine {
  int number = 0;           // the line in the file, from 1
  bool assignment = false;  // false: the line is no KEY=VALUE (`text` holds it)
  std::string key;          // blanks around it dropped, since no key holds one
  std::string value;        // everything after the first '=', as it stands
  std::string text;         // the whole line, for a message about it
};

// The KEY=VALUE lines of a settings file. Blank lines, and lines whose first
// character other than a blank is '#', are left out. Lines end in LF or in
// CR LF (no value may hold a CR); the last may lack its line end.
std::vector<SettingsFileLine> ParseSettingsFile(std::string_view text);

}  // namespace tw
