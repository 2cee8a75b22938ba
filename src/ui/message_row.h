// Row 23, the message line: help lines, prompts, warnings and the word on a
// TWINTALK.CFG that could not be written stand there from column 1.
#pragma once

#include <string>
#include <string_view>

#include "config/file_error.h"
#include "platform/dos_console.h"
#include "platform/file_system.h"
#include "ui/colours.h"
#include "ui/padding.h"

namespace tw {

constexpr int kMessageRow = 23;

// Writes text from column 1 of the message row; the cursor stays after it.
void ShowMessage(DosConsole& console, std::string_view text, Colours colours = role::kMessageRow);
// The same, then the cursor goes to the start of the next row.
void ShowMessageLine(DosConsole& console, std::string_view text);

// Shows "German run-time message: system reason" across the whole row in
// white on blue, cut or padded to the full width, and rings the bell. For the
// new-file dialog, whose question comes back by itself.
void ShowFailedWrite(DosConsole& console, const FileError& error, const std::string& path, FileSystem& files);

// The same for a save on the way out, which waits for a key: the reason, cut
// where the row needs room, then " - press a key".
void ShowFailedWriteAwaitingKey(DosConsole& console, const FileError& error, const std::string& path,
                                FileSystem& files);

}  // namespace tw
