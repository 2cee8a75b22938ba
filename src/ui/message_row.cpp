/*
 * Puts texts on the message row, with both failed-write variants sharing one helper that differs
 * only in the hint it appends.
 */
#include "ui/message_row.h"

#include "config/runtime_error.h"
#include "platform/cp437.h"
#include "platform/screen.h"

namespace tw {

void ShowMessage(DosConsole& console, std::string_view text, Colours colours) {
  PrintAt(console, kMessageRow, 1, colours, text);
}

void ShowMessageLine(DosConsole& console, std::string_view text) {
  ShowMessage(console, text);
  console.WriteLine();
}

namespace {

void ShowFailedWriteWith(DosConsole& console, const FileError& error, const std::string& path,
                         FileSystem& files, std::string_view hint) {
  std::string message = cp437::FromUtf8(FailedWriteText(error, path, files));
  // The hint is never cut, only the reason: " - press a key" takes 14 of the 80 columns and leaves
  // 66. The text is in CP437 by now, one byte a cell, so its size counts columns.
  const std::size_t room = static_cast<std::size_t>(kColumns) - hint.size();
  if (message.size() > room) message.resize(room);
  message += hint;
  // Taken before the padding, which would hide where the text ends: 50 characters and the 14 of
  // the hint put the focus in column 65.
  const int end = static_cast<int>(message.size());
  message.resize(kColumns, ' ');
  ShowMessage(console, message);
  // The focus after the text, where a screen reader finds why.
  console.screen().SetFocus(kMessageRow, end + 1);
  console.Bell();
}

}  // namespace

void ShowFailedWrite(DosConsole& console, const FileError& error, const std::string& path,
                     FileSystem& files) {
  ShowFailedWriteWith(console, error, path, files, "");
}

void ShowFailedWriteAwaitingKey(DosConsole& console, const FileError& error, const std::string& path,
                                FileSystem& files) {
  ShowFailedWriteWith(console, error, path, files, " - press a key");
}

}  // namespace tw
