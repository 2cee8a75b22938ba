/*
 * Resolves the /proc/self/exe link to a full path, reporting failure as nullopt rather than an
 * exception.
 */
#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace tw {

std::optional<std::string> ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return std::nullopt;
  return path.string();
}

}  // namespace tw
