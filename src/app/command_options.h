// twconfig's options, one row each: the parser, --help, the shells' completion
// and the manual page's synopsis are all made from this table, so an option
// added here is known everywhere at once.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace tw {

// What an option takes after it (as the next argument or after '=').
enum class OptionTakes { kNothing, kKey, kSetting, kFile };

struct CommandOption {
  std::string_view name;   // "--get"
  std::string_view alias;  // "-h", or empty
  OptionTakes takes;
  std::string_view value_name;  // "KEY", "KEY=VALUE", "FILE"; empty when it takes nothing
  bool repeats;                 // may be given more than once
  // The mode it chooses; an option that only changes another mode chooses
  // none (kMenus) and names the mode it goes with instead.
  Invocation::Mode mode;
  Invocation::Mode goes_with;
  bool takes_path;  // a mode that works on a PATH
  // What it does, for --help (lines after the first continue it) and, as one
  // line, for the shells' completion.
  std::string_view help;
  // The switch it turns on, for an option that takes nothing and chooses no mode.
  bool Invocation::*flag = nullptr;
};

std::span<const CommandOption> CommandOptions();

// The option an argument names ("--get", "--get=KEY", "-h"), or none.
const CommandOption* OptionOf(std::string_view argument);

// The usage lines of --help, made from the table.
std::string UsageText(std::string_view program);

// An option's help as one line (the continuation lines joined).
std::string OneLineHelp(const CommandOption& option);

}  // namespace tw
