/*
 * Only the exact text "0" says no; unset, empty or "00" mean yes.
 */
#include "platform/mouse_setting.h"

#include <cstring>

namespace tw {

bool MouseWanted(const EnvironmentLookup& environment) {
  const char* setting = environment("TWCONFIG_MOUSE");
  return setting == nullptr || std::strcmp(setting, "0") != 0;
}

}  // namespace tw
