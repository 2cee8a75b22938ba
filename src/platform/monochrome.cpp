/*
 * Either variable is enough: NO_COLOR with any text, even "0", or TWCONFIG_MONO holding exactly
 * "1".
 */
#include "platform/monochrome.h"

#include <cstring>

namespace tw {

bool MonochromeAsked(const EnvironmentLookup& environment) {
  const char* no_colour = environment("NO_COLOR");
  const char* mono = environment("TWCONFIG_MONO");
  return (no_colour != nullptr && *no_colour != '\0') || (mono != nullptr && std::strcmp(mono, "1") == 0);
}

}  // namespace tw
