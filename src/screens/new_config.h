// Starting without a TWINTALK.CFG that can be read: the SysOp is asked whether
// to create one, and a yes writes a new file holding the default of every
// setting. A file that is there but cannot be read is first put aside, never
// destroyed.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "config/config_reader.h"
#include "config/file_error.h"
#include "platform/file_system.h"
#include "ui/screen_io.h"

namespace tw {

// Where the new file goes: the directory as the dialog names it, and the file.
struct NewConfigPlace {
  const std::string& directory;  // without a trailing separator
  const std::string& path;
  FileSystem& files;
};

enum class NewConfigAnswer {
  kWritten,   // a new file with the defaults stands at the path
  kDeclined,  // "n": nothing was written and the program is to end
};

// What the question is about: no file, or one that cannot be read (the
// probe says why) and the name beside it that a yes keeps it under.
struct NewConfigCase {
  ConfigProbe probe;
  std::string backup_path;  // kUnreadable only
};
// Looked at anew for each question: a failed attempt may have put the old
// file aside. `now` names the kept copy.
NewConfigCase LookAtConfigPlace(const NewConfigPlace& place, const std::tm& now);

// After a yes, with nothing drawn: the old file renamed to `backup_path` when
// given, and only then the new file with the defaults; what failed, if anything.
std::optional<FileError> WriteDefaultsInPlace(const NewConfigPlace& place,
                                              const std::optional<std::string>& backup_path);

// The question in its error box, over the background: where no file was
// found, or why the file there cannot be read and the name it is kept under
// (beside it: TWINTALK.CFG.unreadable-YYYYMMDD-HHMMSS, the time from the
// clock). Returns once a new file is written (start-up then reads it like any
// other), or after "n" and its notice. An old file that cannot be put aside
// or a new one that cannot be written is reported on the message line, and
// the question comes back.
NewConfigAnswer NoConfigDialog(ScreenIo& io, const NewConfigPlace& place);

// The progress box with its three runs of the bar, then the old file renamed
// to `backup_path` when given, and only then the new file with the defaults.
// On failure returns what failed and leaves the box on the screen.
std::optional<FileError> WriteDefaultConfig(ScreenIo& io, const NewConfigPlace& place,
                                            const std::optional<std::string>& backup_path = std::nullopt);

}  // namespace tw
