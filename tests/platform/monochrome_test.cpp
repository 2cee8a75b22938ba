/*
 * Runs MonochromeAsked over a table of made-up environments, each passed in as a lookup function,
 * so no real variable has to be set. A non-empty NO_COLOR asks for monochrome even when
 * TWCONFIG_MONO is 0.
 */
#include "platform/monochrome.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tw {
namespace {

TEST(MonochromeAsked, ByNoColorSetToAnythingOrByTwconfigMonoOne) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    bool monochrome;
  };
  const Case cases[] = {
      {"nothing set", {}, false},
      {"NO_COLOR=1", {{"NO_COLOR", "1"}}, true},
      {"NO_COLOR=0 counts too", {{"NO_COLOR", "0"}}, true},
      {"NO_COLOR=yes", {{"NO_COLOR", "yes"}}, true},
      {"an empty NO_COLOR does not", {{"NO_COLOR", ""}}, false},
      {"TWCONFIG_MONO=1", {{"TWCONFIG_MONO", "1"}}, true},
      {"TWCONFIG_MONO=0", {{"TWCONFIG_MONO", "0"}}, false},
      {"an empty TWCONFIG_MONO", {{"TWCONFIG_MONO", ""}}, false},
      {"NO_COLOR beside TWCONFIG_MONO=0", {{"NO_COLOR", "1"}, {"TWCONFIG_MONO", "0"}}, true},
  };
  for (const Case& c : cases) {
    const EnvironmentLookup lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      // A name not in the map gives nullptr, as getenv does, which keeps unset apart from set but
      // empty. The pointer is into the case's own map, which outlives the call.
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(MonochromeAsked(lookup), c.monochrome) << c.what;
  }
}

}  // namespace
}  // namespace tw
