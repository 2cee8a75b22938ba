#include "config/config_file.h"

#include <unistd.h>

#include <cerrno>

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
std::optional<std::string> Unusable(const ConfigLoad& load) {
  switch (load.status) {
    case ConfigLoad::Status::kLoaded:
      return std::nullopt;
    case ConfigLoad::Status::kUnreadable:
      if (load.error.error_number == ENOENT) return std::string("the file is gone");
      return "it cannot be read: " + FileErrorReason(load.error);
    case ConfigLoad::Status::kTooShort:
      return "it ends after " + std::to_string(load.complete_lines) + " lines";
    case ConfigLoad::Status::kOldLayout:
      return std::string("its line 100 lacks the layout marker");
  }
  return std::nullopt;
}

}  // namespace

FileContent ConfigFilePieces(const ConfigTable& config) {
  FileContent content;
  for (int i = 1; i <= ConfigTable::kFileLines; ++i) {
    content.Append(config[i]);
    content.Append("\r\n");
  }
  return content;
}

std::string ConfigFileContent(const ConfigTable& config) { return ConfigFilePieces(config).Joined(); }

bool ConfigChanged(const ConfigTable& loaded, const ConfigTable& now) {
  for (int i = 1; i <= ConfigTable::kFileLines + 1; ++i) {
    if (!SameIgnoringCase(loaded[i], now[i])) return true;
  }
  return false;
}

SaveResult SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                      const ConfigTable& ours, WhenUnreadable when_unreadable) {
  SaveResult result;
  ConfigTable to_write = ours;
  // Whether to write, and what (to_write). The file read again shares the
  // lines it still has with `loaded`, so a huge line is held once.
  const auto take_changes_meanwhile = [&]() {
    ConfigTable current;
    LoadOptions options;
    options.known = &loaded;
    if (std::optional<std::string> why = Unusable(LoadConfig(files, path, current, options))) {
      if (when_unreadable == WhenUnreadable::kOverwrite) return true;
      result.unreadable = std::move(why);
      result.overwritable = files.Access(path, W_OK) == 0 || errno == ENOENT;
      return false;
    }
    if (SameFileLines(current, loaded)) return true;
    MergedConfig merged = MergeConfig(loaded, ours, current);
    if (!merged.conflicts.empty()) {
      result.conflicts = std::move(merged.conflicts);
      result.merged_lines = std::move(merged.lines);
      result.found = std::move(current);
      return false;
    }
    result.merged = merged.theirs_taken;
    to_write = merged.lines;
    return true;
  };
  result.write = ReplaceFileContent(files, path, [&]() -> std::optional<FileContent> {
    if (!take_changes_meanwhile()) return std::nullopt;
    return ConfigFilePieces(to_write);
  });
  return result;
}

}  // namespace tw
