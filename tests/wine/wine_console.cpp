#include "wine_console.h"

#include <vterm.h>

#include <cstdlib>

#include "program_screen.h"

namespace tw::e2e {

namespace {

constexpr bool kBoldIsBright = false;  // wine's console sends the bright colours as themselves
// Wine starts in a few seconds; an unlucky moment on a loaded machine takes longer.
constexpr std::chrono::milliseconds kStartTimeout{60'000};
// How long a key may take to show before the field is taken to have dropped it.
constexpr std::chrono::milliseconds kKeyShows{2'000};
constexpr int kMostFieldKeys = 200;

// What the field at (row, col) holds as the screen shows it: the glyphs from
// its first column up to the cursor.
std::u32string FieldText(const PtyTerminal& terminal, int row, int col) {
  const Cursor cursor = terminal.CursorState();
  std::u32string text;
  if (cursor.row != row) return text;
  for (int c = col; c < cursor.col; ++c) text += terminal.CellAt(row, c).glyph;
  return text;
}

}  // namespace

Installation WineInstallation() { return Installation(TW_WINDOWS_PROGRAM, "twconfig.exe"); }

const char* WineProgram() { return TW_WINE; }

void AddWineEnvironment(Environment& env) {
  env["WINEPREFIX"] = TW_WINE_PREFIX;
  env["WINEDEBUG"] = "-all";
  // No browser or .NET runtime to install into the prefix, no window to open.
  env["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
  if (const char* home = std::getenv("HOME")) env["HOME"] = home;
}

Launch WineLaunch(const Installation& installation) {
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.argv.insert(launch.argv.begin(), WineProgram());
  AddWineEnvironment(launch.env);
  launch.default_colours_are_grey_on_black = true;
  return launch;
}

void Step(PtyTerminal& terminal, const std::string& bytes, const Shown& shown, const std::string& what) {
  terminal.Send(bytes);
  terminal.WaitFor(shown, what);
}

void Step(PtyTerminal& terminal, int key, const Shown& shown, const std::string& what) {
  terminal.SendKey(key);
  terminal.WaitFor(shown, what);
}

void AwaitGeneralMenuUnderWine(PtyTerminal& terminal) {
  terminal.WaitFor(GeneralMenuReady, "the General menu at start-up", kStartTimeout);
}

std::string StartOnDefaultsUnderWine(const Installation& installation, PtyTerminal& terminal) {
  installation.WriteDefaultConfig();
  std::string before = installation.ReadConfig();
  terminal.Start(WineLaunch(installation));
  AwaitGeneralMenuUnderWine(terminal);
  return before;
}

void TypeIntoField(PtyTerminal& terminal, int row, int col, std::string_view old, std::string_view text) {
  const std::u32string target = Glyphs(text);
  std::u32string held = Glyphs(old);
  for (int keys = 0; held != target; ++keys) {
    if (keys == kMostFieldKeys) {
      throw WaitTimeout("the field at row " + std::to_string(row) + " never came to hold \"" +
                        std::string(text) + "\"\n" + terminal.Dump());
    }
    const bool on_the_way = target.starts_with(held);
    const std::u32string next = on_the_way ? held + target[held.size()] : held.substr(0, held.size() - 1);
    terminal.Send(on_the_way ? ToUtf8(std::u32string(1, target[held.size()])) : std::string("\x7f"));
    const Shown shows_next = FieldHolds(row, col, ToUtf8(next), kBoldIsBright);
    try {
      terminal.WaitFor(shows_next, "the field holding \"" + ToUtf8(next) + "\"", kKeyShows);
      held = next;
    } catch (const WaitTimeout&) {
      held = FieldText(terminal, row, col);  // dropped, or late: the screen says which
    }
  }
}

}  // namespace tw::e2e
