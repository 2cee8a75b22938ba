// twconfig.exe run by wine on a pseudo-terminal: wine's console draws the
// screen buffer on the terminal with ANSI colours and reads the keys from it,
// so the program is seen through the same emulator as the Unix build.
//
// Wine's console reads the terminal in a process of its own, so the kernel
// cannot say when the program has taken a key; steps wait for what the
// screen shows. That suffices wherever the program drops typed-ahead keys
// before it shows the screen that waits for them; the one place it shows a
// screen first (the field editor's opening tones) is typed through
// TypeIntoField.
#pragma once

#include <string>
#include <string_view>

#include "installation.h"
#include "journey.h"
#include "pty_terminal.h"

namespace tw::e2e {

// wine itself, and what its environment needs: the prefix of the tests, no
// debugging output, no window.
const char* WineProgram();
void AddWineEnvironment(Environment& env);

// twconfig.exe in a fresh directory, the file to be found beside it.
Installation WineInstallation();
// Runs the installation's twconfig.exe under wine on an 80x25 xterm.
Launch WineLaunch(const Installation& installation);

// Sends bytes as typed (a VTermKey in the other form), then waits until `shown`.
void Step(PtyTerminal& terminal, const std::string& bytes, const Shown& shown, const std::string& what);
void Step(PtyTerminal& terminal, int key, const Shown& shown, const std::string& what);

// The General menu as start-up leaves it.
void AwaitGeneralMenuUnderWine(PtyTerminal& terminal);
// A default TWINTALK.CFG written beside twconfig.exe, which is started on it
// and waited for until it shows the General menu; the file as it was.
std::string StartOnDefaultsUnderWine(const Installation& installation, PtyTerminal& terminal);

// In the open field at (row, col), holding `old`: its text becomes `text`,
// one Backspace or character at a time, each sent once the last one showed.
// A key the field dropped while it opened is sent again: what the field holds
// is read off the screen (up to the cursor), so should a key only have been
// late, the next steps take back what it typed.
void TypeIntoField(PtyTerminal& terminal, int row, int col, std::string_view old, std::string_view text);

}  // namespace tw::e2e
