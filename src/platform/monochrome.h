// Whether the SysOp asked for the menus without colour: NO_COLOR set to
// anything but the empty string (the convention of no-color.org), or
// TWCONFIG_MONO=1. The back ends then draw as a monochrome terminal gets the
// menus, the highlight and the dimmed items told apart by attributes alone.
#pragma once

#include "platform/machine.h"

namespace tw {

bool MonochromeAsked(const EnvironmentLookup& environment);

}  // namespace tw
