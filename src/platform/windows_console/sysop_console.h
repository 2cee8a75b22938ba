// The SysOp's console, taken over for the menus and put back as it was: the
// modes of its input and output, its cursor, title and colour table, saved
// when the program starts; the program's own 80x25 screen buffer made the
// active one meanwhile; and the program's last screen written into the
// SysOp's buffer at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/back_end.h"
#include "platform/windows_console/console_page.h"

namespace tw::windows {

// The console cannot be set up for the program; the message is for the SysOp.
class ConsoleError : public BackEndError {
 public:
  using BackEndError::BackEndError;
};

class SysOpConsole {
 public:
  // Saves the console, then gives the program its own screen buffer and
  // raw input: Ctrl-C a key, the window's size changes as events, and with
  // the mouse the clicks (Quick Edit off). Throws ConsoleError when it
  // cannot, with the console as it was.
  explicit SysOpConsole(bool mouse);
  // Puts the console back if Restore was not called.
  ~SysOpConsole();
  SysOpConsole(const SysOpConsole&) = delete;
  SysOpConsole& operator=(const SysOpConsole&) = delete;

  // The console's input (a HANDLE).
  void* input() const { return input_; }
  // The program's screen buffer (a HANDLE); nullptr once the console is back.
  void* buffer() const { return buffer_; }
  // The SysOp's text attribute, cursor size and colour table.
  unsigned short attributes() const;
  unsigned long cursor_size() const;
  const ColourTable& colours() const;
  // The program changed the console's colour table: Restore puts the SysOp's back.
  void ColourTableChanged() { colour_table_changed_ = true; }

  // The SysOp's screen buffer active again with all that was saved; the
  // program's buffer closed, the keys typed for the menus dropped. Only the
  // first call does anything.
  void Restore();
  // After Restore: the rows at the top of the SysOp's window, cleared first
  // in the SysOp's colours, the cursor after them.
  void WriteFinalRows(const std::vector<std::vector<ConsoleCell>>& rows);

 private:
  struct Saved;  // the console's state as found, in the system's types

  std::unique_ptr<Saved> saved_;
  void* input_ = nullptr;
  void* buffer_ = nullptr;
  bool colour_table_changed_ = false;
  bool restored_ = false;
};

}  // namespace tw::windows
