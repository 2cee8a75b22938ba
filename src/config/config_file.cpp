#include "config/config_file.h"

#include <unistd.h>

#include <cerrno>

#include <cstring>

#include "config/config_reader.h"
#include "config/field_table.h"
#include "config/setting_text.h"

namespace tw {

namespace {

bool SameFileLines(const ConfigTable& a, const ConfigTable& b) {
  for (int line = 1; line <= ConfigTable::kFileLines; ++line) {
    if (a[line] != b[line]) return false;
  }
  return true;
}

// Why the file as read cannot be merged with, or nothing when it can.
std::optional<std::string> Unusable(const ConfigReadResult& read, const ConfigTable& lines) {
  if (read.status == ConfigReadResult::Status::kSystemError) {
    if (read.error.error_number == ENOENT) return std::string("the file is gone");
    return std::string("it cannot be read: ") + std::strerror(read.error.error_number);
  }
  if (!read.ok()) return "it ends after " + std::to_string(read.complete_lines) + " lines";
  if (lines[kFormatMarkerIndex].empty() || lines[kFormatMarkerIndex][0] != kFormatMarker) {
    return std::string("its line 100 lacks the layout marker");
  }
  return std::nullopt;
}

}  // namespace

std::string ConfigFileContent(const ConfigTable& config) {
  std::string content;
  for (int i = 1; i <= ConfigTable::kFileLines; ++i) {
    content += config[i];
    content += "\r\n";
  }
  return content;
}

bool ConfigChanged(const ConfigTable& loaded, const ConfigTable& now) {
  for (int i = 1; i <= ConfigTable::kFileLines + 1; ++i) {
    if (ToUpper(loaded[i]) != ToUpper(now[i])) return true;
  }
  return false;
}

SaveResult SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                      const ConfigTable& ours, WhenUnreadable when_unreadable) {
  SaveResult result;
  ConfigTable to_write = ours;
  result.write = ReplaceFileContent(files, path, [&]() -> std::optional<std::string> {
    ConfigTable current;
    const ConfigReadResult read = ReadConfigFile(path, current, files);
    if (std::optional<std::string> why = Unusable(read, current)) {
      if (when_unreadable == WhenUnreadable::kOverwrite) return ConfigFileContent(to_write);
      result.unreadable = std::move(why);
      result.overwritable = files.Access(path, W_OK) == 0 || errno == ENOENT;
      return std::nullopt;
    }
    result.found = current;
    if (SameFileLines(current, loaded)) return ConfigFileContent(to_write);
    MergedConfig merged = MergeConfig(loaded, ours, current);
    if (!merged.conflicts.empty()) {
      result.conflicts = std::move(merged.conflicts);
      result.merged_lines = std::move(merged.lines);
      return std::nullopt;
    }
    result.merged = merged.theirs_taken;
    to_write = merged.lines;
    return ConfigFileContent(to_write);
  });
  return result;
}

}  // namespace tw
