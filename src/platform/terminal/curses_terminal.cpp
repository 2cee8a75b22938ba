#include "platform/terminal/curses_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <ncurses.h>
#include <term.h>
// clang-format on

// terminfo's names for its numbers, not ours.
#undef columns
#undef lines

namespace tw::terminal {

namespace {

std::optional<std::string> CapabilityString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
  return std::string(value);
}

std::function<std::string(int)> Parameterised(const char* name) {
  const std::optional<std::string> capability = CapabilityString(name);
  if (!capability) return {};
  return [capability = *capability](int value) {
    const char* text = tiparm(capability.c_str(), value);
    return text != nullptr ? std::string(text) : std::string();
  };
}

}  // namespace

CursesTerminal::CursesTerminal() {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw TerminalError(
        "twconfig: TERM is not set; set it to your terminal's type, for example "
        "TERM=xterm-256color");
  }
  // Ask terminfo first, so that an unusable type ends with a clear message
  // before anything has been sent to the terminal.
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) {
    if (status == -1) throw TerminalError("twconfig: cannot find the terminfo database");
    throw TerminalError(std::string("twconfig: unknown terminal type \"") + type +
                        "\" (TERM); set TERM to your terminal's type, for example xterm-256color");
  }
  const bool addressable = CapabilityString("cup").has_value();
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalError(std::string("twconfig: the terminal type \"") + type +
                        "\" cannot place the cursor; twconfig needs a full-screen terminal");
  }

  use_tioctl(TRUE);  // the window's real size, not a stale LINES/COLUMNS
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    throw TerminalError(std::string("twconfig: cannot start the screen on terminal type \"") + type +
                        "\"");
  }
  // xterm-256color's oc resets every colour register when curses ends, and
  // with them the SysOp's own colour scheme. The program changes none, so
  // there is nothing to reset.
  orig_colors = nullptr;
  if (has_colors()) {
    start_color();
    colours_.colours = COLORS;
    colours_.direct = COLORS >= 0x1000000;
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  keypad(stdscr, TRUE);  // the terminal sends the key strings its terminfo lists
  typeahead(-1);         // keys typed ahead must not cut a screen update short
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    // No XON/XOFF: Ctrl-S and Ctrl-Q are keys. Bytes arrive as typed.
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ISTRIP | INLCR | IGNCR | ICRNL);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();  // so curses comes back to these modes after a stop
  acs_ = AcsTable(CapabilityString("acsc").value_or(""));
}

CursesTerminal::~CursesTerminal() {
  End();
  delscreen(screen_);
}

int CursesTerminal::rows() const { return LINES; }
int CursesTerminal::columns() const { return COLS; }

std::optional<std::string> CursesTerminal::String(const char* capability) const {
  return CapabilityString(capability);
}

TerminalStrings CursesTerminal::FinalScreenStrings() const {
  TerminalStrings strings;
  strings.clear = CapabilityString("clear").value_or("");
  strings.foreground = Parameterised("setaf");
  strings.background = Parameterised("setab");
  strings.bold = CapabilityString("bold").value_or("");
  strings.blink = CapabilityString("blink").value_or("");
  strings.reverse = CapabilityString("rev").value_or("");
  strings.reset = CapabilityString("sgr0").value_or("");
  strings.acs_on = CapabilityString("smacs").value_or("");
  strings.acs_off = CapabilityString("rmacs").value_or("");
  return strings;
}

void CursesTerminal::UpdateSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
}

void CursesTerminal::Suspend() {
  if (!ended_) endwin();
}

void CursesTerminal::RestoreModes() {
  if (!ended_) reset_prog_mode();
}

void CursesTerminal::End() {
  if (ended_) return;
  endwin();
  ended_ = true;
}

void CursesTerminal::Beep() {
  if (!ended_) beep();
}

}  // namespace tw::terminal
