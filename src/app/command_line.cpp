/*
 * Turns the program's arguments into one Invocation or one error text. ParseCommandLine walks the
 * arguments once, letting the option table decide what each may do, and the helpers fill the
 * shared invocation and error as it goes. The first error ends the walk, and the rules that depend
 * on the whole command line are checked after it.
 */
#include "app/command_line.h"

#include <string>
#include <vector>

#include "app/command_options.h"
#include "platform/safe_text.h"

namespace tw {

namespace {

using Mode = Invocation::Mode;

// A mode may be given once; options of another mode do not mix with it.
bool SetMode(Invocation& invocation, Mode mode, std::string& error, const std::string& option) {
  // kMenus stands for no mode chosen yet. The same mode again passes, so a repeated option can add
  // further keys or settings.
  if (invocation.mode != Mode::kMenus && invocation.mode != mode) {
    error = option + " cannot be combined with the other option given";
    return false;
  }
  invocation.mode = mode;
  return true;
}

// "--get=KEY" or "--get KEY": the value, taking the next argument if need be.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& at, const CommandOption& option,
                 std::string& value, std::string& error) {
  const std::string& argument = arguments[at];
  // Only the '=' right after the name separates the value: "--set=a=b" gives "a=b".
  if (argument.size() > option.name.size() && argument[option.name.size()] == '=') {
    value = argument.substr(option.name.size() + 1);
    return true;
  }
  if (at + 1 >= arguments.size()) {
    error = std::string(option.name) + " needs a value";
    return false;
  }
  // Moving the caller's index keeps its loop from reading the value as an argument of its own;
  // even one starting with '-' is taken.
  value = arguments[++at];
  return true;
}

// The option that chooses a mode; none for the menus.
const CommandOption* OptionChoosing(Mode mode) {
  for (const CommandOption& option : CommandOptions()) {
    // Options that choose no mode carry kMenus too, so without the first test one of them could be
    // returned for the menus.
    if (mode != Mode::kMenus && option.mode == mode) return &option;
  }
  return nullptr;
}

std::string NamesOfModesWithoutPath() {
  std::vector<std::string> names;
  for (const CommandOption& option : CommandOptions()) {
    if (option.mode != Mode::kMenus && !option.takes_path) names.emplace_back(option.name);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names come out as "A, B and C"; testing for the first name before the last keeps a
    // lone name free of " and ".
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// What an option given with its value does to the invocation.
void TakeValue(const CommandOption& option, const std::string& value, Invocation& invocation,
               std::string& error) {
  const std::string name(option.name);
  switch (option.takes) {
    case OptionTakes::kNothing: break;
    case OptionTakes::kKey: invocation.keys.push_back(value); break;
    case OptionTakes::kSetting: {
      // The first '=' splits, so a value may hold more of them: "a=b=c" is key "a" with value
      // "b=c".
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos) error = name + " needs KEY=VALUE, not " + Quoted(value);
      else invocation.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
      break;
    }
    case OptionTakes::kFile:
      // An empty settings_file means none given yet, which the test for a second FILE relies on.
      if (value.empty()) error = name + " needs a FILE";
      else if (!invocation.settings_file.empty()) error = name + " may be given once";
      else invocation.settings_file = value;
      break;
  }
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  Invocation invocation;
  std::string error;
  bool only_paths = false;
  for (std::size_t at = 0; at < arguments.size() && error.empty(); ++at) {
    const std::string& argument = arguments[at];
    // An empty argument and a lone "-" count as paths, as does everything after "--".
    if (only_paths || argument.empty() || argument[0] != '-' || argument == "-") {
      if (invocation.path) error = "only one PATH may be given";
      else invocation.path = argument;
      continue;
    }
    if (argument == "--") {
      only_paths = true;
      continue;
    }
    const CommandOption* option = OptionOf(argument);
    if (!option) {
      error = "unknown option " + Quoted(argument);
      continue;
    }
    if (option->mode != Mode::kMenus &&
        !SetMode(invocation, option->mode, error, std::string(option->name))) {
      continue;
    }
    if (option->flag) invocation.*(option->flag) = true;
    std::string value;
    if (option->takes != OptionTakes::kNothing && OptionValue(arguments, at, *option, value, error)) {
      TakeValue(*option, value, invocation, error);
    }
  }
  // Checked only now because a flag may come before the option that sets its mode. A flag's
  // goes_with must be a mode some option chooses, since that option's name is read here.
  for (const CommandOption& option : CommandOptions()) {
    if (error.empty() && option.flag && invocation.*(option.flag) && invocation.mode != option.goes_with) {
      error = std::string(option.name) + " goes with " + std::string(OptionChoosing(option.goes_with)->name);
    }
  }
  const CommandOption* chosen = OptionChoosing(invocation.mode);
  if (error.empty() && invocation.path && chosen && !chosen->takes_path) {
    error = NamesOfModesWithoutPath() + " take no PATH";
  }
  // On an error the half-filled invocation is withheld.
  if (!error.empty()) return {std::nullopt, error};
  return {invocation, {}};
}

}  // namespace tw
