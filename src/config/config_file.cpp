/*
 * Turns a table of settings into the file's bytes and saves them as one transaction. SaveConfig
 * takes the transaction first and only then reads the file again, so that the comparison, the
 * merge and the write fall under the same lock. It then commits our lines or the merged ones
 * through Committed, or returns without a commit.
 */
#include "config/config_file.h"

#include <cerrno>

#include "config/config_reader.h"
#include "config/field_table.h"
#include "config/setting_text.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

// Compares exactly, unlike ConfigChanged: a line that differs only in letter case still counts as
// changed in the file and leads to a merge.
bool SameFileLines(const ConfigTable& a, const ConfigTable& b) {
  for (int line = 1; line <= ConfigTable::kFileLines; ++line) {
    if (a[line] != b[line]) return false;
  }
  return true;
}

// Why the file as read cannot be merged with, or nothing when it can.
std::optional<std::string> Unusable(const ConfigLoad& load) {
  switch (load.status) {
    case ConfigLoad::Status::kLoaded: return std::nullopt;
    case ConfigLoad::Status::kUnreadable:
      if (load.error.error_number == ENOENT) return std::string("the file is gone");
      return "it cannot be read: " + FileErrorReason(load.error);
    case ConfigLoad::Status::kTooShort:
      return "it " + EndsAfterLines(static_cast<std::size_t>(load.complete_lines));
    case ConfigLoad::Status::kOldLayout: return std::string("its line 100 lacks the layout marker");
  }
  return std::nullopt;
}

// Writes lines under the lock; `done` says what a save that works did.
SaveResult Committed(SaveTransaction& save, const ConfigTable& lines, SaveResult done) {
  // The pieces point into the text of `lines`, so that table must stay unaltered until Commit
  // returns.
  const WriteOutcome written = save.Commit(ConfigFilePieces(lines));
  if (!written.ok()) return SaveFailed{*written.error};
  return done;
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
  // Goes one past the file's lines: a change to entry 101 alone counts, though the bytes saved
  // would be the same.
  for (int i = 1; i <= ConfigTable::kFileLines + 1; ++i) {
    if (!SameIgnoringCase(loaded[i], now[i])) return true;
  }
  return false;
}

SaveResult SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                      const ConfigTable& ours, WhenUnreadable when_unreadable) {
  SaveTransaction save(files, path);
  if (save.error()) return SaveFailed{*save.error()};
  // The file read again shares the lines it still has with `loaded`, so a
  // huge line is held once.
  ConfigTable current;
  LoadOptions options;
  options.known = &loaded;
  const std::optional<std::string> unusable = Unusable(LoadConfig(files, path, current, options));
  if (unusable && when_unreadable == WhenUnreadable::kWithhold) {
    return FileUnreadable{*unusable, save.Refusal()};
  }
  // An unusable file gets here only under kOverwrite and must not reach the merge: after a file of
  // 60 lines, entries 61-100 of `current` are empty and would pass for changes made by the other
  // side.
  if (unusable || SameFileLines(current, loaded)) return Committed(save, ours, Saved{});
  MergedConfig merged = MergeConfig(loaded, ours, current);
  if (!merged.conflicts.empty()) {
    return SaveConflicts{std::move(merged.conflicts), std::move(merged.lines), std::move(current)};
  }
  if (merged.theirs_taken) return Committed(save, merged.lines, SavedMerged{});
  return Committed(save, merged.lines, Saved{});
}

}  // namespace tw
