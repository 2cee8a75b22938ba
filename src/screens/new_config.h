// Starting without a TWINTALK.CFG: the SysOp is asked whether to create one,
// and a yes writes a new file holding the default of every setting.
#pragma once

#include <optional>
#include <string>

#include "config/runtime_error.h"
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

// The question in its error box, over the background. Returns once a new file
// is written (start-up then reads it like any other), or after "n" and its
// notice. A file that cannot be written is reported on the message line and
// the question comes back.
NewConfigAnswer NoConfigDialog(ScreenIo& io, const NewConfigPlace& place);

// The progress box with its three runs of the bar, then the new file with the
// defaults. On failure returns what failed and leaves the box on the screen.
std::optional<FileError> WriteDefaultConfig(ScreenIo& io, const NewConfigPlace& place);

}  // namespace tw
