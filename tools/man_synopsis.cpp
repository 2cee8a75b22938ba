// Prints the manual page's synopsis (man(7) requests) from the table of
// options, so that the page lists exactly the modes and options twconfig takes.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/command_options.h"

namespace {

using tw::CommandOption, tw::OptionTakes;
using Mode = tw::Invocation::Mode;

// Hyphens as minus signs: an option is something to type.
std::string Typed(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The value after an option, in italics: "key", or "key=value" with the sign upright.
void PrintValue(const CommandOption& option, std::string_view after) {
  if (option.takes == OptionTakes::kSetting) {
    const std::string value = Lower(option.value_name);
    const std::size_t equals = value.find('=');
    std::printf(".IB %s = %s\n", value.substr(0, equals).c_str(), value.substr(equals + 1).c_str());
    if (!after.empty()) std::printf("\\&%s\n", std::string(after).c_str());
  } else if (after.empty()) {
    std::printf(".I %s\n", Lower(option.value_name).c_str());
  } else {
    std::printf(".IR %s \" %s\"\n", Lower(option.value_name).c_str(), std::string(after).c_str());
  }
}

void PrintMode(const CommandOption& mode) {
  if (mode.alias.empty()) {
    std::printf(".B twconfig %s\n", Typed(mode.name).c_str());
  } else {
    std::printf(".B twconfig %s\n|\n.B %s\n", Typed(mode.alias).c_str(), Typed(mode.name).c_str());
  }
  if (mode.takes != OptionTakes::kNothing) PrintValue(mode, "");
  if (mode.repeats) {
    std::printf(".RB [ %s\n", Typed(mode.name).c_str());
    PrintValue(mode, "...]");
  }
  for (const CommandOption& option : tw::CommandOptions()) {
    if (option.mode == Mode::kMenus && option.goes_with == mode.mode) {
      std::printf(".RB [ %s ]\n", Typed(option.name).c_str());
    }
  }
  if (mode.takes_path) std::printf(".RI [ path ]\n");
}

}  // namespace

int main() {
  std::printf(".B twconfig\n.RI [ path ]\n");
  for (const CommandOption& option : tw::CommandOptions()) {
    if (option.mode == Mode::kMenus) continue;
    std::printf(".br\n");
    PrintMode(option);
  }
  return std::ferror(stdout) ? 1 : 0;
}
