#include "screens/open_notice.h"

#include <ctime>
#include <optional>
#include <string>

#include "platform/local_time.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kLeft = 6, kRight = 74, kTop = 9, kBottom = 15, kTextColumn = 9;

std::string LocalTime(std::time_t time) {
  char text[32] = "";
  // A time that cannot be converted leaves the text empty.
  if (const std::optional<std::tm> local = LocalTimeOf(time))
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &*local);
  return text;
}

// The line keeps two blank columns from the right border, as from the left one.
constexpr std::size_t kTextRoom = kRight - 3 - kTextColumn + 1;
constexpr std::size_t kMostIdsShown = 4;

// The first of the others, as many as fit beside the time (" ..." for the
// rest), and since when the first has the file open.
std::string Who(const std::vector<OpenMark>& others) {
  const bool one = others.size() == 1;
  const std::string since = (one ? ", since " : ", the first since ") + LocalTime(others.front().since);
  const std::string more = " ...";
  std::string who = one ? "process " : "processes ";
  for (std::size_t i = 0; i < others.size(); ++i) {
    const std::string id = (i ? ", " : "") + std::to_string(others[i].process_id);
    const std::size_t after = i + 1 < others.size() ? more.size() : 0;
    if (i == kMostIdsShown || who.size() + id.size() + after + since.size() > kTextRoom) {
      who += more;
      break;
    }
    who += id;
  }
  return who + since;
}

}  // namespace

std::vector<std::string> OpenNoticeLines(const std::vector<OpenMark>& others) {
  return {"TWINTALK.CFG is open in another twconfig as well:", Who(others),
          "Changes are merged when you save.  Go on ? (y/n)"};
}

NoticeAnswer OpenElsewhereNotice(ScreenIo& io, const std::vector<OpenMark>& others) {
  DosConsole& console = io.console;
  box::DrawTitled(console, kLeft, kRight, kTop, kBottom, " Open elsewhere too");
  const std::vector<std::string> lines = OpenNoticeLines(others);
  PrintAt(console, 11, kTextColumn, role::kLabel, lines[0]);
  PrintAt(console, 12, kTextColumn, role::kValue, lines[1]);
  PrintAt(console, 13, kTextColumn, role::kLabel, lines[2]);
  FocusAfterQuestion(console.screen(), 13, kTextColumn, lines[2]);
  io.keyboard.Flush();
  return AwaitYes(io.keyboard) ? NoticeAnswer::kGoOn : NoticeAnswer::kLeave;
}

}  // namespace tw
