// The two lists of ten user names the door keeps: the quiet users, whose page
// makes no sound, and the black list, whose members are put offline when they page.
#pragma once

#include "frame/program.h"

namespace tw {

// Each shows its ten slots in a box and edits one slot at a time; Esc
// redraws the backdrop and reopens the General menu on its first item.
void QuietUserEditor(Program& program);  // entries 20-29
void BlackListEditor(Program& program);  // entries 40-49

}  // namespace tw
