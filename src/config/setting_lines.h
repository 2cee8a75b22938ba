// Settings as text, one KEY=VALUE line each: what --list prints and what
// --set-from reads back, so a node's settings can be copied to another or
// kept in a file under version control.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/field_table.h"
#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// "KEY=VALUE\n": the value exactly as given, blanks, equals signs and all.
std::string SettingLine(const FieldInfo& field, std::string_view value);

// A settings file's text, read from `file` to its end. One holding more than
// `most_bytes` is too large: no settings file, and nothing of it is to be
// applied (text then holds its first most_bytes + 1 bytes).
struct SettingsText {
  std::optional<FileError> error;  // it could not be read
  bool too_large = false;
  std::string text;
};
SettingsText ReadSettingsText(FileSystem& files, FileHandle file, std::size_t most_bytes);

// One line of a settings file, as views into its text.
struct SettingsFileLine {
  int number = 0;           // the line in the file, from 1
  bool assignment = false;  // false: the line is no KEY=VALUE (`text` holds it)
  std::string_view key;     // blanks around it dropped, since no key holds one
  std::string_view value;   // everything after the first '=', as it stands
  std::string_view text;    // the whole line, for a message about it
};

// The KEY=VALUE lines of a settings file, one at a time, so that a file of
// many lines costs no more than its text. Blank lines, and lines whose first
// character other than a blank is '#', are left out. Lines end in LF or in
// CR LF (no value may hold a CR); the last may lack its line end.
class SettingsFileReader {
 public:
  explicit SettingsFileReader(std::string_view text) : rest_(text) {}
  // The next line that is not left out; false after the last.
  bool Next(SettingsFileLine& line);

 private:
  std::string_view rest_;
  int number_ = 0;
};

}  // namespace tw
