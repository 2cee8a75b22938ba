// The Paging menu's action: the SysOp's and co-SysOps' names, the page rules,
// emergency paging and the paging hours of each weekday.
#pragma once

#include "config/config_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// Edits, switches or checks the setting of Paging item 1-17 and redraws its
// value on the item's row; any other item number does nothing.
Outcome EditPagingItem(ScreenIo& io, ConfigTable& config, int item);

}  // namespace tw
