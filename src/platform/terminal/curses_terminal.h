// The terminal under curses (ncursesw): started in the mode the program needs,
// its terminfo capabilities, its size, and put back as it was at the end. Only
// curses_terminal.cpp sees terminfo's macros.
#pragma once

#include <optional>
#include <string>

#include "platform/back_end.h"
#include "platform/terminal/final_screen.h"
#include "platform/terminal/glyphs.h"
#include "platform/terminal/terminal_colours.h"

struct screen;  // curses' SCREEN

namespace tw::terminal {

// The terminal cannot be used; what() is a message for the SysOp.
class TerminalError : public BackEndError {
 public:
  using BackEndError::BackEndError;
};

// Why the terminal type cannot carry the menus, which need the cursor placed
// anywhere: TERM unset, "dumb", or an entry without cursor addressing. For
// those the menus come as lines instead. Nothing for a terminal that can, and
// for a type terminfo does not know (starting curses then says why).
std::optional<std::string> WhyLinesInstead();

class CursesTerminal {
 public:
  // What the SysOp asked for.
  struct Settings {
    bool monochrome = false;  // no colours are used even where the terminal has them
    bool mouse = true;        // false: clicks are left to the terminal
  };
  // Sets the locale from the environment and starts curses on stdin/stdout:
  // no echo, keys one at a time without flow control (Ctrl-S and Ctrl-Q reach
  // the program), no interrupt or quit character (Ctrl-C and Ctrl-\ are keys
  // too), Ctrl-Z still a signal. Never changes the terminal's colour
  // registers. Throws TerminalError for an unusable TERM.
  explicit CursesTerminal(Settings settings);
  ~CursesTerminal();
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  bool utf8() const { return utf8_; }
  // The terminal reports clicks and the wheel: its terminfo entry knows a
  // mouse (kmous, XM), and the SysOp wants it.
  bool mouse() const { return !mouse_on_.empty(); }
  ColourSupport colours() const { return colours_; }
  const AcsTable& acs() const { return acs_; }
  int rows() const;
  int columns() const;

  // A string capability of the terminal, empty when it has none.
  std::optional<std::string> String(const char* capability) const;
  // The strings the last screen is written with (usable after End).
  TerminalStrings FinalScreenStrings() const;

  // Takes the terminal's new size after SIGWINCH.
  void UpdateSize();
  // Leaves curses for a job-control stop, the mouse given back to the
  // terminal; the next update comes back.
  void Suspend();
  // After a stop: the mouse reports come back with the next update.
  void Resume();
  // Puts the program's terminal modes back after someone else (the shell,
  // while we were stopped from outside) may have changed them.
  void RestoreModes();
  // Restores the terminal as it was before: echo, line mode, cursor, attributes,
  // keypad, the mouse and the normal screen. Idempotent; terminfo stays readable.
  void End();
  bool ended() const { return ended_; }

  void Beep();

 private:
  // Sends a mouse mode string to the terminal at once.
  void SendMouseMode(const std::string& mode) const;

  ::screen* screen_ = nullptr;
  bool utf8_ = false;
  // What switches the terminal's mouse reports on and off; empty without a mouse.
  std::string mouse_on_, mouse_off_;
  bool ended_ = false;
  ColourSupport colours_;
  AcsTable acs_;
};

}  // namespace tw::terminal
