#include "platform/size_notice.h"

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

}  // namespace

std::vector<std::string> SizeNoticeLines(int rows, int columns, bool asking) {
  std::vector<std::string> lines;
  if (asking) {
    Wrap("Leave without saving ? (y/n)", columns, lines);
  } else {
    Wrap("Please make the terminal at least 80x25; it is now " + std::to_string(columns) + "x" +
             std::to_string(rows),
         columns, lines);
    Wrap("Esc leaves without saving", columns, lines);
  }
  for (std::string& each : lines) {
    if (columns > 0 && static_cast<int>(each.size()) > columns) each.resize(columns);
  }
  return lines;
}

NoticeAnswer TakeNoticeKey(std::string key, bool asking, std::deque<std::string>& held) {
  if (key::IsMouse(key)) return NoticeAnswer{asking};
  if (asking) {
    if (key == "y" || key == "Y") return NoticeAnswer{true, true};
    // Neither answer leaves the question standing.
    return NoticeAnswer{!(key == "n" || key == "N" || key == key::kEsc)};
  }
  if (key == key::kEsc) return NoticeAnswer{true};
  held.push_back(std::move(key));
  return NoticeAnswer{false};
}

}  // namespace tw
