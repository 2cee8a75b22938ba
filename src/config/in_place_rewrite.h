// Rewriting TWINTALK.CFG where it stands, for when replacing it would break
// something (a hard link, its owner) or its directory allows no new file.
#pragma once

#include <optional>
#include <string>

#include "config/file_content.h"
#include "platform/file_system.h"
#include "platform/posix_names.h"

namespace tw {

// Space for the new content is reserved first, so a full disk is found out
// before the old content is touched; a mode to set is set before that. A
// failure after the first byte was written leaves the file damaged, which the
// error reports. The outcome says it was in place, and `reason` why.
WriteOutcome RewriteInPlace(FileSystem& fs, const std::string& target, const FileContent& content,
                            std::string reason, std::optional<mode_t> mode);

}  // namespace tw
