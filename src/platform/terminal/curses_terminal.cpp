#include "platform/terminal/curses_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/write_all.h"

// clang-format off
#include <ncurses.h>
#include <term.h>
// clang-format on

// terminfo's names for its numbers, not ours.
#undef columns
#undef lines

#if defined(__SANITIZE_ADDRESS__)
#define TW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_LEAK_CHECKED 1
#endif
#endif
#ifdef TW_LEAK_CHECKED
// ncurses drops the screen it set up for a newterm that fails (an unknown
// TERM), just before the program ends with its message: not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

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

// The strings that switch mouse reports on and off: terminfo's XM where the
// entry has it; else, where it names a mouse (kmous), xterm's clicks (1000)
// in its SGR form (1006) where the terminal knows that, X10 bytes where not.
void MouseModes(std::string& on, std::string& off) {
  if (const std::optional<std::string> xm = CapabilityString("XM")) {
    const char* enable = tiparm(xm->c_str(), 1);
    on = enable != nullptr ? enable : "";
    const char* disable = tiparm(xm->c_str(), 0);
    off = disable != nullptr ? disable : "";
    if (off.empty()) on.clear();
  } else if (CapabilityString("kmous")) {
    on = "\x1b[?1000h\x1b[?1006h";
    off = "\x1b[?1006l\x1b[?1000l";
  }
}

// The type suggested for an unknown TERM, when this system describes it.
constexpr const char* kSuggestedTerminal = "xterm-256color";

bool Described(const char* type) {
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

// Where curses looks for a terminal's description, in its order: TERMINFO,
// ~/.terminfo, TERMINFO_DIRS, then the directories the distributions use.
std::string TerminfoPlaces() {
  std::string places;
  const auto add = [&places](const std::string& place) {
    if (!place.empty()) places += (places.empty() ? "" : ", ") + place;
  };
  if (const char* terminfo = std::getenv("TERMINFO")) add(terminfo);
  if (const char* home = std::getenv("HOME")) add(std::string(home) + "/.terminfo");
  if (const char* dirs = std::getenv("TERMINFO_DIRS")) {
    std::string list = dirs;
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t colon = std::min(list.find(':', at), list.size());
      add(list.substr(at, colon - at));
      at = colon + 1;
    }
  }
  add("/etc/terminfo");
  add("/lib/terminfo");
  add("/usr/share/terminfo");
  return places;
}

// How the SysOp adds the description of `type` to a system without it.
std::string AddingADescription(const std::string& type) {
  return "add one: on a system that has it, infocmp -x " + type + " > " + type +
         ".src, then here tic -x -o DIR " + type + ".src, and run twconfig with TERMINFO=DIR";
}

// What to tell the SysOp whose TERM this system has no description of: the
// usual type when it is there, else where curses looked and how to add one.
std::string UnknownTerminalMessage(const std::string& type) {
  const std::string unknown = "twconfig: unknown terminal type \"" + type + "\" (TERM)";
  if (type != kSuggestedTerminal && Described(kSuggestedTerminal)) {
    return unknown + "; set TERM to your terminal's type, for example " + kSuggestedTerminal;
  }
  return unknown + ": no description of it (nor of " + kSuggestedTerminal + ") in " + TerminfoPlaces() +
         "; " + AddingADescription(type);
}

}  // namespace

std::optional<std::string> WhyLinesInstead() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  const std::string cannot = std::string("the terminal type \"") + type + "\" cannot place the cursor";
  if (std::strcmp(type, "dumb") == 0) return cannot;
  // The description alone, read without a byte sent to the terminal.
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return std::nullopt;
  const bool places_cursor = CapabilityString("cup").has_value();
  del_curterm(cur_term);
  if (!places_cursor) return cannot;
  return std::nullopt;
}

CursesTerminal::CursesTerminal(Settings settings) {
  // Only the character set: curses writes the page's characters through the
  // C library's conversion, so UTF-8 glyphs are sent only where it can make
  // them (a copy without shared libraries on a machine without locale files
  // draws its lines with the terminal's line-drawing set instead).
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw TerminalError(
        "twconfig: TERM is not set; set it to your terminal's type, for example "
        "TERM=xterm-256color");
  }
  // The terminal's description is read once, by newterm, which writes
  // nothing to a terminal it cannot start on; only then is it asked why.
  use_tioctl(TRUE);  // the window's real size, not a stale LINES/COLUMNS
  screen_ = newterm(type, stdout, stdin);
  if (screen_ == nullptr) {
    // No database at all, or none that describes the type: the same words,
    // which say where curses looked.
    throw TerminalError(UnknownTerminalMessage(type));
  }
  if (!CapabilityString("cup")) {
    reset_shell_mode();  // the modes newterm changed, back without a byte sent
    delscreen(screen_);
    screen_ = nullptr;
    throw TerminalError(std::string("twconfig: the terminal type \"") + type +
                        "\" cannot place the cursor; twconfig needs a full-screen terminal");
  }
  // xterm-256color's oc resets every colour register when curses ends, and
  // with them the SysOp's own colour scheme. The program changes none, so
  // there is nothing to reset.
  orig_colors = nullptr;
  if (has_colors() && !settings.monochrome) {
    start_color();
    // Cells the page does not cover (a window larger than 80x25, the size
    // notice) keep the terminal's own colours; the page sets its own.
    use_default_colors();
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
    // No interrupt or quit character: Ctrl-C and Ctrl-\ are keys, so that a
    // slip of the finger (or a paste) cannot end the program and lose the
    // edits. The suspend character stays, and with it Ctrl-Z. curses took
    // the SysOp's modes before this and puts them back at the end and for
    // every stop.
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();  // so curses comes back to these modes after a stop
  acs_ = AcsTable(CapabilityString("acsc").value_or(""));
  // The program reads the reports itself; curses only sends the switch.
  if (settings.mouse) MouseModes(mouse_on_, mouse_off_);
  SendMouseMode(mouse_on_);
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
  strings.underline = CapabilityString("smul").value_or("");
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

void CursesTerminal::SendMouseMode(const std::string& mode) const {
  // Straight to the terminal: the switch is the terminal's, not the screen's,
  // so it need not wait for curses' next update.
  // A terminal that is gone takes nothing; nobody is left to tell.
  WriteAll(mode, [](const char* data, std::size_t size) { return write(STDOUT_FILENO, data, size); });
}

void CursesTerminal::Suspend() {
  if (ended_) return;
  SendMouseMode(mouse_off_);
  endwin();
}

void CursesTerminal::Resume() {
  if (!ended_) SendMouseMode(mouse_on_);
}

void CursesTerminal::RestoreModes() {
  if (!ended_) reset_prog_mode();
}

void CursesTerminal::End() {
  if (ended_) return;
  SendMouseMode(mouse_off_);
  endwin();
  ended_ = true;
}

void CursesTerminal::Beep() {
  if (!ended_) beep();
}

}  // namespace tw::terminal
