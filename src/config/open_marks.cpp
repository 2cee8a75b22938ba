#include "config/open_marks.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/paths.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

std::string MarkPrefix(const std::string& config_path) {
  return "." + FileNameOf(config_path) + ".twconfig-open-";
}

// Who left a mark: its process, and when that process started (a mark left
// where the system keeps no start time has none).
struct MarkOwner {
  int process_id = 0;
  std::optional<std::uint64_t> start;
};

// The digits of a whole number, at most `most` of them, as a number.
template <typename Number>
std::optional<Number> Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The owner a mark's name carries ("PID" or "PID-START" after the prefix),
// or nothing for another name.
std::optional<MarkOwner> OwnerOfMark(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  const std::size_t dash = rest.find('-');
  MarkOwner owner;
  const std::optional<int> id = Digits<int>(rest.substr(0, dash), 9);
  if (!id) return std::nullopt;
  owner.process_id = *id;
  if (dash != std::string_view::npos) {
    owner.start = Digits<std::uint64_t>(rest.substr(dash + 1), 19);
    if (!owner.start) return std::nullopt;
  }
  return owner;
}

std::optional<std::uint64_t> StartOf(const Processes& processes, int id) {
  if (!processes.start_time) return std::nullopt;
  return processes.start_time(id);
}

// The name of this process's mark: its id, and its start where the system keeps one.
std::string OwnMarkName(const std::string& config_path, const Processes& processes) {
  std::string name = MarkPrefix(config_path) + std::to_string(processes.own_id);
  if (const std::optional<std::uint64_t> start = StartOf(processes, processes.own_id)) {
    name += "-" + std::to_string(*start);
  }
  return name;
}

// Whether the twconfig that left the mark still runs: its process is there,
// and it is the one that started when the mark says (not another program
// that has taken its id since).
bool OwnerRuns(const MarkOwner& owner, const Processes& processes) {
  if (!processes.running(owner.process_id)) return false;
  if (!owner.start) return true;
  const std::optional<std::uint64_t> now = StartOf(processes, owner.process_id);
  return !now || *now == *owner.start;
}

}  // namespace

std::vector<OpenMark> OthersWithFileOpen(FileSystem& files, const std::string& config_path,
                                         const Processes& processes) {
  const std::string directory = DirectoryOf(config_path);
  const std::string prefix = MarkPrefix(config_path);
  std::vector<std::string> names;
  std::vector<OpenMark> marks;
  if (!files.ListDirectory(directory, names)) return marks;
  const std::string own_name = OwnMarkName(config_path, processes);
  for (const std::string& name : names) {
    const std::optional<MarkOwner> owner = OwnerOfMark(name, prefix);
    // Our own mark is of the name we leave: another one of our id is a
    // leftover of a twconfig that had the id before us.
    if (!owner || name == own_name) continue;
    const std::string path = JoinPath(directory, name);
    const std::optional<FileInfo> info = files.LookAt(path, Links::kNotFollowed);
    if (!info || info->kind != FileKind::kRegular) continue;
    if (owner->process_id == processes.own_id || !OwnerRuns(*owner, processes)) {
      files.Unlink(path);  // left by a twconfig that is gone
      continue;
    }
    marks.push_back({owner->process_id, info->modified});
  }
  std::sort(marks.begin(), marks.end(),
            [](const OpenMark& a, const OpenMark& b) { return a.since < b.since; });
  // Two marks of one process (the id alone and with the start) count once, from the first.
  std::vector<OpenMark> once;
  for (const OpenMark& mark : marks) {
    const auto same = [&](const OpenMark& seen) { return seen.process_id == mark.process_id; };
    if (std::none_of(once.begin(), once.end(), same)) once.push_back(mark);
  }
  return once;
}

std::optional<std::string> LeaveOpenMark(FileSystem& files, const std::string& config_path,
                                         const Processes& processes) {
  const std::string path = JoinPath(DirectoryOf(config_path), OwnMarkName(config_path, processes));
  // A file of our name is a leftover of a twconfig gone long ago that had our
  // id: its name goes (another name of the same file keeps the content).
  // Anything else there, a FIFO or a link, is not ours: no mark then, rather
  // than a start that waits in open() or writes where it was led (a new
  // file only: whatever has the name, a link too, is never opened).
  const std::optional<FileInfo> info = files.LookAt(path, Links::kNotFollowed);
  if (info && info->kind == FileKind::kRegular) files.Unlink(path);
  const FileHandle mark = files.CreateNew(path, 0644);
  if (!mark) return std::nullopt;
  files.Close(mark);
  return path;
}

void RemoveOpenMark(FileSystem& files, const std::string& mark_path) {
  const int saved = errno;
  files.Unlink(mark_path);
  errno = saved;
}

}  // namespace tw
