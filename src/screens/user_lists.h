// The two lists of ten user names the door keeps: the quiet users, whose page
// makes no sound, and the black list, whose members are put offline when they page.
#pragma once

#include <string>

#include "config/config_table.h"
#include "screens/outcome.h"
#include "ui/screen_io.h"

namespace tw {

// What a slot's field opens with: its name, or nothing for a free slot, so
// that what is typed there is the name. (The slot's rule then frees it when
// the field is left as it opened, or emptied.)
std::string SlotFieldText(const std::string& stored);

// Each shows its ten slots in a box and edits one slot at a time; after Esc
// the backdrop and the General menu are to be drawn again, on its first item.
Outcome QuietUserEditor(ScreenIo& io, ConfigTable& config);  // entries 20-29
Outcome BlackListEditor(ScreenIo& io, ConfigTable& config);  // entries 40-49

}  // namespace tw
