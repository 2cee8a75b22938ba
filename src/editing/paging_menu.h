// The Paging menu's action: the SysOp's and co-SysOps' names, the page rules,
// emergency paging and the paging hours of each weekday.
#pragma once

#include <string_view>

#include "frame/program.h"

namespace tw {

// Edits, switches or checks the setting of Paging item 1-17 and redraws its
// value on the item's row; any other item number does nothing.
void EditPagingItem(Program& program, int item);

// Whether a number setting can stand: its numeric reading is neither 0 nor
// above upper_bound. The text itself is never rewritten ("5x" stands as 5x).
bool NumberStands(std::string_view text, double upper_bound);

}  // namespace tw
