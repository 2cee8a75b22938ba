// The SysOp's key password (entry 39), viewed and changed in a small box
// beside the General menu. The door takes "OFF" as no password.
#pragma once

#include "config/config_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// Shows the password until a key is pressed; Enter edits it first. The box
// is then removed and the General menu stays as it was, item 4 highlighted.
Outcome PasswordBox(ScreenIo& io, ConfigTable& config);

}  // namespace tw
