/*
 * Runs a table of environment values through MouseWanted by way of a fake lookup that knows a
 * single variable: only the exact text "0" turns the mouse off, so unset, empty and "00" leave it
 * on.
 */
#include "platform/mouse_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tw {
namespace {

TEST(MouseWanted, UnlessTwconfigMouseIsZero) {
  struct Case {
    std::optional<std::string> setting;
    bool wanted;
  };
  const Case cases[] = {{std::nullopt, true}, {"1", true}, {"", true}, {"00", true}, {"0", false}};
  for (const Case& c : cases) {
    const EnvironmentLookup lookup = [&c](const char* name) -> const char* {
      return std::string(name) == "TWCONFIG_MOUSE" && c.setting ? c.setting->c_str() : nullptr;
    };
    EXPECT_EQ(MouseWanted(lookup), c.wanted) << "TWCONFIG_MOUSE=" << c.setting.value_or("(unset)");
  }
}

}  // namespace
}  // namespace tw
