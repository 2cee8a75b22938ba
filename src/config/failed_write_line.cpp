/*
 * Formats a write error as one CP437 line and draws it.
 */
#include "config/failed_write_line.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace tw {

void ShowFailedWrite(Console& console, const FileError& error, const std::string& path) {
  std::string message = cp437::FromUtf8(std::string(RuntimeErrorMessage(error, path)) + ": " +
                                        std::strerror(error.error_number));
  // Resized after the conversion, when an umlaut is one byte, not two.
  message.resize(kColumns, ' ');
  console.PrintAt(23, 1, 15, 1, message);
  console.Bell();
}

}  // namespace tw
