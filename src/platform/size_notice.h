// The notice a window smaller than the page shows instead of it, on any back
// end: the page cannot be seen, so the program takes no keys meanwhile.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/event.h"

namespace tw {

// The notice shown on a window of the given size, wrapped to its width:
// what is needed and how to leave, or (asking) the question whether to leave.
std::vector<std::string> SizeNoticeLines(int rows, int columns, bool asking = false);

// The notice as it stands in the window: its lines centred, rows and columns
// counted from 0, and the cursor right after the last line (after the
// question, when it asks), where a screen reader finds it.
struct PlacedNoticeLine {
  int row = 0;
  int column = 0;
  std::string text;
};
struct PlacedSizeNotice {
  std::vector<PlacedNoticeLine> lines;
  int cursor_row = 0;
  int cursor_column = 0;
};
PlacedSizeNotice PlaceSizeNotice(int rows, int columns, bool asking);

// What a key typed while the notice shows does: it is held for when the page
// is back, except Esc, which asks whether to leave without saving, and the
// answer to that question; a click on the notice is no click on the page.
struct NoticeAnswer {
  bool asking = false;  // the question shows
  bool leave = false;   // y to it: the program ends without saving
};
NoticeAnswer TakeNoticeEvent(Event event, bool asking, std::deque<Event>& held);

}  // namespace tw
