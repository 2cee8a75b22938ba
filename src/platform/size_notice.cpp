#include "platform/size_notice.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/devices.h"

namespace tw {

namespace {

// Adds text to lines, wrapped at words to the width (a longer word is cut).
void Wrap(const std::string& text, int columns, std::vector<std::string>& lines) {
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
}

// True when the lines fit the window whole: no line too wide, none below it.
bool Fits(const std::vector<std::string>& lines, int rows, int columns) {
  return static_cast<int>(lines.size()) <= rows &&
         std::all_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return static_cast<int>(line.size()) <= columns; });
}

}  // namespace

std::vector<std::string> SizeNoticeLines(int rows, int columns, bool asking) {
  std::vector<std::string> lines;
  if (asking) {
    Wrap("Leave without saving ? (y/n)", columns, lines);
  } else {
    // The longest wording that fits whole: on a few rows how to leave must
    // not be the part that falls off.
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    const std::string needed = "Please make the terminal at least 80x25; it is now " + size;
    const std::string leave = "Esc leaves without saving";
    Wrap(needed, columns, lines);
    Wrap(leave, columns, lines);
    for (const std::string& shorter : {needed + ". " + leave, "80x25 needed, now " + size + ". " + leave}) {
      if (Fits(lines, rows, columns)) break;
      std::vector<std::string> other;
      Wrap(shorter, columns, other);
      if (Fits(other, rows, columns)) lines = std::move(other);
    }
  }
  for (std::string& each : lines) {
    if (columns > 0 && static_cast<int>(each.size()) > columns) each.resize(columns);
  }
  return lines;
}

PlacedSizeNotice PlaceSizeNotice(int rows, int columns, bool asking) {
  PlacedSizeNotice notice;
  const std::vector<std::string> lines = SizeNoticeLines(rows, columns, asking);
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = std::max(0, (columns - static_cast<int>(lines[i].size())) / 2);
    notice.lines.push_back(PlacedNoticeLine{top + static_cast<int>(i), left, lines[i]});
  }
  if (!notice.lines.empty()) {
    const PlacedNoticeLine& last = notice.lines.back();
    notice.cursor_row = std::min(last.row, std::max(rows - 1, 0));
    notice.cursor_column =
        std::min(last.column + static_cast<int>(last.text.size()), std::max(columns - 1, 0));
  }
  return notice;
}

NoticeAnswer TakeNoticeEvent(Event event, bool asking, std::deque<Event>& held) {
  if (event.mouse()) return NoticeAnswer{asking};
  const std::string& key = event.key();
  if (asking) {
    if (key == "y" || key == "Y") return NoticeAnswer{true, true};
    // Neither answer leaves the question standing.
    return NoticeAnswer{!(key == "n" || key == "N" || key == key::kEsc)};
  }
  if (key == key::kEsc) return NoticeAnswer{true};
  held.push_back(std::move(event));
  return NoticeAnswer{false};
}

}  // namespace tw
