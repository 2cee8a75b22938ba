// An interface both systems share may not lean on one of them.
#pragma once

#include "platform/windows/system_errors.h"
