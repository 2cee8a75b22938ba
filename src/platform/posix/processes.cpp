#include "platform/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace tw {

namespace {

// Field 22 of /proc/PID/stat, the start in clock ticks after the boot. The
// command's name (field 2, in parentheses) may hold blanks and parentheses
// itself, so the fields are counted from the last ')'.
std::optional<std::uint64_t> StartTimeOf(int id) {
  if (id <= 0) return std::nullopt;
  const std::string path = "/proc/" + std::to_string(id) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string stat;
  char buffer[1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    stat.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(stat).substr(name_end + 1);
  // Fields 3 (the state) to 21 come first.
  for (int field = 3; field <= 22; ++field) {
    const std::size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(begin);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (field == 22) {
      std::uint64_t start = 0;
      const auto [at, error] = std::from_chars(rest.data(), rest.data() + end, start);
      if (error != std::errc() || at != rest.data() + end) return std::nullopt;
      return start;
    }
    rest.remove_prefix(end);
  }
  return std::nullopt;
}

}  // namespace

Processes SystemProcesses() {
  return {static_cast<int>(::getpid()),
          [](int id) { return id > 0 && (::kill(id, 0) == 0 || errno == EPERM); }, StartTimeOf};
}

}  // namespace tw
