/*
 * Drops from the front what each write call took, until nothing is left or a call fails.
 */
#include "platform/write_all.h"

#include <cerrno>

namespace tw {

namespace {

constexpr int kMostInterruptions = 1000;

}  // namespace

bool WriteAll(std::string_view bytes, const WriteCall& write) {
  int interruptions = 0;
  while (!bytes.empty()) {
    const ssize_t written = write(bytes.data(), bytes.size());
    if (written < 0) {
      // Counted over the whole text, not per write: the 1000th interruption fails with errno still
      // EINTR.
      if (errno == EINTR && ++interruptions < kMostInterruptions) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace tw
