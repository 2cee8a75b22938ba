// Whether the SysOp's locale names UTF-8 as its character set, read from the
// environment as the C library reads it (LC_ALL, then LC_CTYPE, then LANG;
// an empty one counts as unset). The command line decides by this alone, so
// it needs no locale files: a copy of the program built without shared
// libraries converts the same way on a machine that has none.
#pragma once

#include "platform/machine.h"

namespace tw {

bool LocaleNamesUtf8(const EnvironmentLookup& environment);

}  // namespace tw
