// twconfig --plain: the menus as plain lines, for screen readers, braille
// displays, dumb terminals and serial lines. The same menus, items, rules and
// save as on the screen, in other clothes: each menu and item by number, its
// label, value and help line, answers typed as lines. No escape sequence, no
// cursor movement, no tone and no bell: where the menus ring, a line says why.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "app/config_location.h"
#include "app/line_io.h"
#include "platform/file_system.h"
#include "platform/machine.h"
#include "platform/processes.h"

namespace tw {

// What the line mode reaches of the system.
struct PlainSystem {
  LineIo& lines;
  FileSystem& files;
  EnvironmentLookup environment;        // the drives of the directory settings
  Processes processes;                  // who else has the file open
  std::function<std::tm()> local_time;  // names the copy of an unreadable file kept aside
  bool utf8 = false;                    // the terminal's character set: UTF-8, else bytes as they are
};

// Runs the line mode on the file at `location` until the SysOp leaves or the
// input ends, and gives the exit status: 0 when the SysOp left, 1 when the
// file could not be loaded or the input ended with changes unsaved. A
// `first_line` is said before anything else.
int RunPlainMode(PlainSystem& system, const ConfigLocation& location, const std::string& first_line = {});

}  // namespace tw
