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
  if (const std::optional<std::tm> local = LocalTimeOf(time))
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &*local);
  return text;
}

std::string Who(const std::vector<OpenMark>& others) {
  std::string who = others.size() == 1 ? "process " : "processes ";
  for (std::size_t i = 0; i < others.size() && i < 4; ++i) {
    who += (i ? ", " : "") + std::to_string(others[i].process_id);
  }
  if (others.size() > 4) who += " ...";
  return who + (others.size() == 1 ? ", since " : ", the first since ") + LocalTime(others.front().since);
}

}  // namespace

NoticeAnswer OpenElsewhereNotice(ScreenIo& io, const std::vector<OpenMark>& others) {
  Console& console = io.console;
  box::DrawTitled(console, kLeft, kRight, kTop, kBottom, " Open elsewhere too");
  PrintAt(console, 11, kTextColumn, role::kLabel, "TWINTALK.CFG is open in another twconfig as well:");
  PrintAt(console, 12, kTextColumn, role::kValue, Who(others));
  const std::string_view question = "Changes are merged when you save.  Go on ? (y/n)";
  PrintAt(console, 13, kTextColumn, role::kLabel, question);
  FocusAfterQuestion(console.screen(), 13, kTextColumn, question);
  io.keyboard.Flush();
  return AwaitYes(io.keyboard) ? NoticeAnswer::kGoOn : NoticeAnswer::kLeave;
}

}  // namespace tw
