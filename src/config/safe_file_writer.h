// Replacing the content of TWINTALK.CFG so that the file on disk is at every
// moment either the old one or the new one: the new content goes to a
// temporary file beside it, which then takes the old file's place.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "config/file_system.h"
#include "config/runtime_error.h"

namespace tw {

struct WriteOutcome {
  std::optional<FileError> error;  // empty when the new content is on disk
  // The file was rewritten where it stands instead of replaced, because a
  // replacement would have broken something (see in_place_reason).
  bool in_place = false;
  std::string in_place_reason;
  bool ok() const { return !error; }
};

// Writes `content` as the whole of the file at `path`. A symbolic link stays
// a link and its target gets the content. The mode, owner and group of an
// existing file are kept; a new file gets `new_file_mode`. On failure the old
// file is exactly as it was and no temporary file is left behind.
WriteOutcome ReplaceFileContent(FileSystem& file_system, const std::string& path,
                                std::string_view content, mode_t new_file_mode = 0600);

// The file a path finally names, following symbolic links (also a dangling
// one, whose target is then created).
std::string ResolveLinks(FileSystem& file_system, const std::string& path);

}  // namespace tw
