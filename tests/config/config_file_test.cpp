// A save as one step under the save lock: what it did is one of saved, merged,
// conflicts, unreadable or failed, and the file holds exactly what that says.
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <variant>

#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

const std::string kOurs = "Sysop Sam";  // line 2 as this SysOp edited it

std::string DefaultsWith(int line, const std::string& text, std::size_t count = 102) {
  std::vector<std::string> lines = DefaultLines();
  lines.resize(count);
  if (line > 0) lines.at(static_cast<std::size_t>(line - 1)) = text;
  return JoinLines(lines);
}

enum class Did { kSaved, kMerged, kConflicts, kUnreadable, kFailed };

// Whatever is none of the four alternatives tested counts as failed, so an alternative added to
// SaveResult would show up here as kFailed until it gets its own check.
Did WhatItDid(const SaveResult& result) {
  if (std::holds_alternative<Saved>(result)) return Did::kSaved;
  if (std::holds_alternative<SavedMerged>(result)) return Did::kMerged;
  if (std::holds_alternative<SaveConflicts>(result)) return Did::kConflicts;
  if (std::holds_alternative<FileUnreadable>(result)) return Did::kUnreadable;
  return Did::kFailed;
}

struct SaveCase {
  const char* name;
  std::function<void(const ConfigDir&)> meanwhile;  // what became of the file since it was loaded
  WhenUnreadable when_unreadable;
  Did did;
  std::string why;  // kUnreadable: the reason given
  int their_line;   // a line of theirs the file keeps (0: none)
  bool ours_written;
};

TEST(SaveConfigTest, SaysWhatItDidAndTheFileHoldsJustThat) {
  const auto theirs = [](int line) {
    return [line](const ConfigDir& dir) { dir.WriteConfig(DefaultsWith(line, "Their Value")); };
  };
  const auto short_file = [](const ConfigDir& dir) { dir.WriteConfig(DefaultsWith(0, "", 50)); };
  const SaveCase cases[] = {
      {"unchanged", [](const ConfigDir&) {}, WhenUnreadable::kWithhold, Did::kSaved, "", 0, true},
      {"another line changed", theirs(3), WhenUnreadable::kWithhold, Did::kMerged, "", 3, true},
      {"the same line changed", theirs(2), WhenUnreadable::kWithhold, Did::kConflicts, "", 2, false},
      {"cut short", short_file, WhenUnreadable::kWithhold, Did::kUnreadable, "it ends after 50 lines", 0,
       false},
      {"gone", [](const ConfigDir& dir) { std::filesystem::remove(dir.config_path()); },
       WhenUnreadable::kWithhold, Did::kUnreadable, "the file is gone", 0, false},
      {"another layout", [](const ConfigDir& dir) { dir.WriteConfig(DefaultsWith(100, "old")); },
       WhenUnreadable::kWithhold, Did::kUnreadable, "its line 100 lacks the layout marker", 0, false},
      {"cut short, overwritten", short_file, WhenUnreadable::kOverwrite, Did::kSaved, "", 0, true},
  };
  for (const SaveCase& c : cases) {
    ConfigDir dir;
    const std::string loaded_bytes = DefaultsWith(0, "");
    dir.WriteConfig(loaded_bytes);
    const ConfigTable loaded = DefaultSettings();
    ConfigTable ours = loaded;
    ours.Set(2, kOurs);
    c.meanwhile(dir);
    // Taken after `meanwhile`, since that step may remove the file; a save that is withheld must
    // then not bring it back.
    const bool existed = dir.ConfigExists();
    const std::string before = existed ? dir.ReadConfig() : "";

    const SaveResult result =
        SaveConfig(SystemFileSystem(), dir.config_path(), loaded, ours, c.when_unreadable);
    // A wrong outcome ends the whole test here, so the later cases do not run; the checks below
    // may rely on the kind of result.
    ASSERT_EQ(WhatItDid(result), c.did) << c.name;
    if (!c.ours_written) {
      EXPECT_EQ(dir.ConfigExists(), existed) << c.name;
      if (existed) {
        EXPECT_EQ(dir.ReadConfig(), before) << c.name;
      }
    } else {
      ConfigTable expected = ours;
      if (c.their_line) expected.Set(c.their_line, "Their Value");
      EXPECT_EQ(dir.ReadConfig(), ConfigFileContent(expected)) << c.name;
    }
    if (const auto* unreadable = std::get_if<FileUnreadable>(&result)) {
      EXPECT_EQ(unreadable->why, c.why) << c.name;
      EXPECT_FALSE(unreadable->not_overwritable) << c.name;
    }
    if (const auto* conflicts = std::get_if<SaveConflicts>(&result)) {
      ASSERT_EQ(conflicts->conflicts.size(), 1u) << c.name;
      EXPECT_EQ(conflicts->conflicts[0].line, 2);
      EXPECT_EQ(conflicts->conflicts[0].ours, kOurs);
      EXPECT_EQ(conflicts->conflicts[0].theirs, "Their Value");
      // On the line in dispute the merged table proposes our value, while `found` keeps the one
      // read from the file.
      EXPECT_EQ(conflicts->merged[2], kOurs);
      EXPECT_EQ(conflicts->found[2], "Their Value");
    }
  }
}

// A step the system refuses ends the save as failed with that step's error,
// whatever the merge found; the old file stands.
TEST(SaveConfigTest, ARefusedStepIsAFailedSaveWithItsError) {
  struct Case {
    const char* name;
    FaultyFileSystem::Fault fault;
    std::string meanwhile;
    FileError error;
  };
  const Case cases[] = {
      {"rename", {"rename", 1, EIO}, "", {FileOperation::kRename, EIO}},
      {"write after a merge",
       {"write", 1, ENOSPC},
       DefaultsWith(3, "Their Value"),
       {FileOperation::kWrite, ENOSPC}},
      {"a link that cannot be read", {"readlink", 1, EIO}, "", {FileOperation::kOpenForWriting, EIO}},
  };
  TW_SKIP_WITHOUT_SYMBOLIC_LINKS();  // the file is saved through a link
  for (const Case& c : cases) {
    ConfigDir dir;
    const std::string real = dir.path() + "/door.cfg";
    dir.WriteConfig(DefaultsWith(0, ""));
    std::filesystem::rename(dir.config_path(), real);
    // The target is relative, so it is looked up in the link's own directory, where the real file
    // now stands.
    std::filesystem::create_symlink("door.cfg", dir.config_path());
    if (!c.meanwhile.empty()) dir.WriteConfig(c.meanwhile);
    // Read after their change went in, so after a failed save the file must still show that change
    // without ours.
    const std::string before = dir.ReadConfig();
    ConfigTable ours = DefaultSettings();
    ours.Set(2, kOurs);
    FaultyFileSystem faulty;
    faulty.Inject(c.fault);

    const SaveResult result = SaveConfig(faulty, dir.config_path(), DefaultSettings(), ours);
    const auto* failed = std::get_if<SaveFailed>(&result);
    ASSERT_NE(failed, nullptr) << c.name;
    EXPECT_EQ(failed->error, c.error) << c.name;
    EXPECT_EQ(dir.ReadConfig(), before) << c.name;
  }
}

}  // namespace
}  // namespace tw::test
