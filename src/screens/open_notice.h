// Starting the menus on a file another twconfig has open: who, since when,
// and that saving merges the changes; the SysOp goes on or leaves.
#pragma once

#include <string>
#include <vector>

#include "config/open_marks.h"
#include "ui/screen_io.h"

namespace tw {

enum class NoticeAnswer { kGoOn, kLeave };

// The notice's lines, the question last.
std::vector<std::string> OpenNoticeLines(const std::vector<OpenMark>& others);

// The notice in a box over the backdrop, until y or n.
NoticeAnswer OpenElsewhereNotice(ScreenIo& io, const std::vector<OpenMark>& others);

}  // namespace tw
