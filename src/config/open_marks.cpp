#include "config/open_marks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/paths.h"

namespace tw {

namespace {

std::string MarkPrefix(const std::string& config_path) {
  return "." + config_path.substr(config_path.rfind('/') + 1) + ".twconfig-open-";
}

// The process id a mark's name carries, or nothing for another name.
std::optional<int> MarkedProcess(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(digits);
}

}  // namespace

std::vector<OpenMark> OthersWithFileOpen(FileSystem& files, const std::string& config_path,
                                         const Processes& processes) {
  const std::string directory = DirectoryOf(config_path);
  const std::string prefix = MarkPrefix(config_path);
  std::vector<std::string> names;
  std::vector<OpenMark> marks;
  if (!files.ListDirectory(directory, names)) return marks;
  for (const std::string& name : names) {
    const std::optional<int> id = MarkedProcess(name, prefix);
    if (!id || *id == processes.own_id) continue;
    const std::string path = JoinPath(directory, name);
    struct stat status {};
    if (files.Lstat(path, &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (!processes.running(*id)) {
      files.Unlink(path);  // left by a twconfig that is gone
      continue;
    }
    marks.push_back({*id, status.st_mtime});
  }
  std::sort(marks.begin(), marks.end(), [](const OpenMark& a, const OpenMark& b) { return a.since < b.since; });
  return marks;
}

std::optional<std::string> LeaveOpenMark(FileSystem& files, const std::string& config_path,
                                         const Processes& processes) {
  const std::string path =
      JoinPath(DirectoryOf(config_path), MarkPrefix(config_path) + std::to_string(processes.own_id));
  const int fd = files.Open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return std::nullopt;
  files.Close(fd);
  return path;
}

void RemoveOpenMark(FileSystem& files, const std::string& mark_path) {
  const int saved = errno;
  files.Unlink(mark_path);
  errno = saved;
}

}  // namespace tw
