#include "app/line_io.h"

#include <cerrno>
#include <utility>

namespace tw {

std::string WithoutLineEnd(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> FileLines::ReadLine() {
  for (;;) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end + 1);
      pending_.erase(0, end + 1);
      return WithoutLineEnd(std::move(line));
    }
    if (ended_) {
      // A last line without its line end still counts.
      if (pending_.empty()) return std::nullopt;
      return WithoutLineEnd(std::exchange(pending_, {}));
    }
    char buffer[4096];
    const ssize_t got = files_.Read(input_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;  // an error reading is the end of the answers too
      continue;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

void FileLines::WriteLine(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

}  // namespace tw
