/*
 * Converts through the calls that fill a caller's own tm, not localtime's shared one.
 */
#include "platform/local_time.h"

namespace tw {

std::optional<std::tm> LocalTimeOf(std::time_t time) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &time) != 0) return std::nullopt;
#else
  if (localtime_r(&time, &local) == nullptr) return std::nullopt;
#endif
  return local;
}

}  // namespace tw
