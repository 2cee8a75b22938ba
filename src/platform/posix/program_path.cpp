/*
 * Finds the executable through the /proc/self/exe link and the current directory through getcwd.
 */
#include "platform/program_path.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tw {

std::optional<std::string> ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return std::nullopt;
  return path.string();
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    // ERANGE means that the path and its final null did not fit: 4096 bytes become 8192, and so
    // on.
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace tw
