/*
 * Keeps the table of options and answers from it: which row an argument names, and what the usage
 * text says. UsageText walks the table in order, has Synopsis build the left part of a line for
 * each row that chooses a mode, and AddUsageLine sets the help beside or below it. The table is
 * constant and holds only views of literals, so pointers and spans handed out stay valid for the
 * whole run.
 */
#include "app/command_options.h"

#include <algorithm>

namespace tw {

namespace {

using Mode = Invocation::Mode;

// Rows are filled by position, so their values must keep the order of CommandOption's fields. A
// row choosing kMenus is a modifier: it names its mode in goes_with and ends with the switch it
// sets; elsewhere that last pointer stays null.
constexpr CommandOption kOptions[] = {
    {"--plain", "", OptionTakes::kNothing, "", false, Mode::kPlain, Mode::kMenus, true,
     "the menus as plain lines, answers read as lines\n(screen readers, braille, dumb terminals, serial "
     "lines)"},
    {"--list", "", OptionTakes::kNothing, "", false, Mode::kList, Mode::kMenus, true,
     "every setting (or those not at their default),\none KEY=VALUE line each, in file order"},
    {"--changed", "", OptionTakes::kNothing, "", false, Mode::kMenus, Mode::kList, true,
     "with --list: only the settings not at their default", &Invocation::changed},
    {"--get", "", OptionTakes::kKey, "KEY", true, Mode::kGet, Mode::kMenus, true,
     "the values, one line each"},
    {"--set", "", OptionTakes::kSetting, "KEY=VALUE", true, Mode::kSet, Mode::kMenus, true,
     "change settings, with the menus' rules"},
    {"--set-from", "", OptionTakes::kFile, "FILE", false, Mode::kSetFrom, Mode::kMenus, true,
     "the KEY=VALUE lines of FILE (- for standard input),\nas --list prints them, with the rules of --set"},
    {"--reset", "", OptionTakes::kKey, "KEY", true, Mode::kReset, Mode::kMenus, true,
     "put the door's defaults back, as --set would"},
    {"--explain", "", OptionTakes::kKey, "KEY", true, Mode::kExplain, Mode::kMenus, true,
     "what a setting is for and takes, and its value\n(a password as stars; --show-password shows it)"},
    {"--show-password", "", OptionTakes::kNothing, "", false, Mode::kMenus, Mode::kExplain, true,
     "with --explain: the password as it is", &Invocation::show_password},
    {"--check", "", OptionTakes::kNothing, "", false, Mode::kCheck, Mode::kMenus, true,
     "report what the menus would change or warn about"},
    {"--init", "", OptionTakes::kNothing, "", false, Mode::kInit, Mode::kMenus, true,
     "write a new file with the defaults (mode 0600)"},
    {"--force", "", OptionTakes::kNothing, "", false, Mode::kMenus, Mode::kInit, true,
     "with --init: replace an existing file", &Invocation::force},
    {"--help", "-h", OptionTakes::kNothing, "", false, Mode::kHelp, Mode::kMenus, false,
     "this help, and the file used without PATH"},
    {"--version", "", OptionTakes::kNothing, "", false, Mode::kVersion, Mode::kMenus, false, "the version"},
};

// Where the help of every usage line begins.
constexpr std::size_t kHelpColumn = 48;

std::string Synopsis(std::string_view program, const CommandOption& mode) {
  std::string line = std::string(program) + " " + std::string(mode.name);
  if (!mode.alias.empty())
    line = std::string(program) + " " + std::string(mode.alias) + " | " + std::string(mode.name);
  if (mode.takes != OptionTakes::kNothing) line += " " + std::string(mode.value_name);
  if (mode.repeats) line += " [" + std::string(mode.name) + " ...]";
  for (const CommandOption& option : kOptions) {
    // Both tests count: rows that choose a mode carry kMenus in goes_with merely as a filler. For
    // --list this adds " [--changed]".
    if (option.mode == Mode::kMenus && option.goes_with == mode.mode)
      line += " [" + std::string(option.name) + "]";
  }
  if (mode.takes_path) line += " [PATH]";
  return line;
}

void AddUsageLine(std::string& text, const std::string& synopsis, std::string_view help) {
  std::string line = synopsis;
  // A synopsis that reaches the help's column has its help below it.
  if (line.size() >= kHelpColumn) {
    text += line + "\n";
    line.clear();
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = help.find('\n', start);
    // Pads to column 48: "twconfig --list [--changed] [PATH]" has 34 characters and gets 14
    // spaces. After a clear the line is empty, so continuation lines are all indent.
    line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
    // On the last piece end is npos; the count is then huge and substr stops at the end of the
    // help.
    text += line + std::string(help.substr(start, end - start)) + "\n";
    if (end == std::string_view::npos) return;
    line.clear();
    start = end + 1;
  }
}

}  // namespace

std::span<const CommandOption> CommandOptions() { return kOptions; }

const CommandOption* OptionOf(std::string_view argument) {
  for (const CommandOption& option : kOptions) {
    // The alias test skips rows without one, or an empty argument would match them.
    if (argument == option.name || (!option.alias.empty() && argument == option.alias)) return &option;
    // Only an option that takes a value takes it after '='.
    if (option.takes != OptionTakes::kNothing && argument.size() > option.name.size() &&
        argument.substr(0, option.name.size()) == option.name && argument[option.name.size()] == '=') {
      // "--get=KEY" gives the --get row, while "--set-from=x" passes over --set because '-'
      // follows that name, not '='. "--list=x" matches nothing. The value after '=' is left to the
      // caller.
      return &option;
    }
  }
  return nullptr;
}

std::string UsageText(std::string_view program) {
  std::string text = "Usage:\n";
  // Written by hand, since no row stands for the menus themselves.
  AddUsageLine(text, std::string(program) + " [PATH]", "the menus, on PATH");
  for (const CommandOption& option : kOptions) {
    // Modifiers get no line of their own; Synopsis shows them in brackets with their mode.
    if (option.mode != Mode::kMenus) AddUsageLine(text, Synopsis(program, option), option.help);
  }
  return text;
}

std::string OneLineHelp(const CommandOption& option) {
  std::string help(option.help);
  std::replace(help.begin(), help.end(), '\n', ' ');
  return help;
}

}  // namespace tw
