#include "app/config_location.h"

#include <cerrno>

#include "config/setting_text.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

// Stops at the root, so "/" stays "/" while "/srv/bbs/" becomes "/srv/bbs".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > RootLength(path) && path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

// The path without its "." steps ("/srv/bbs/./node1/." is /srv/bbs/node1),
// so that messages show it as the SysOp gave it. ".." stays: through a link
// it need not lead to where the name before it is.
std::string WithoutDotSteps(const std::string& path) {
  std::string out;
  for (std::size_t at = 0; at < path.size(); ++at) {
    const bool dot_step = IsPathSeparator(path[at]) && at + 1 < path.size() && path[at + 1] == '.' &&
                          (at + 2 == path.size() || IsPathSeparator(path[at + 2]));
    // The separator goes with the step, but a root's own stays ("/." is "/").
    if (dot_step && at + 2 == path.size() && at < RootLength(path)) return out + path[at];
    if (dot_step) {
      ++at;
      continue;
    }
    out += path[at];
  }
  return out;
}

// The directory a program in directory (ending in a separator) reads its file
// from: an installed tree's bin/ gives the current directory.
std::string DefaultDirectory(const std::string& directory, const std::string& current_directory,
                             FileSystem& files) {
  const std::string own = WithoutTrailingSeparators(directory);
  const std::size_t slash = LastSeparator(own);
  const bool in_bin = slash != std::string::npos && own.substr(slash + 1) == "bin";
  // Being called bin is not enough: for /usr/bin, /usr/share/doc/twconfig must exist too.
  if (in_bin &&
      IsDirectory(files, JoinPath(JoinPath(JoinPath(own.substr(0, slash), "share"), "doc"), "twconfig"))) {
    return WithoutTrailingSeparators(current_directory);
  }
  return own;
}

}  // namespace

std::optional<std::string> ProgramDirectory(const std::optional<std::string>& executable_path) {
  if (!executable_path || executable_path->empty()) return std::nullopt;
  std::string path = *executable_path;
  // Removes at least one character, then goes back to a separator: "/opt/tw/twconfig" gives
  // "/opt/tw/", and a bare name gives nothing.
  do {
    path.pop_back();
  } while (!path.empty() && !IsPathSeparator(path.back()));
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<ConfigLocation> LocateConfig(const std::optional<std::string>& given,
                                           const std::optional<std::string>& executable_path,
                                           const std::string& current_directory, FileSystem& files) {
  if (!given) {
    const std::optional<std::string> directory = ProgramDirectory(executable_path);
    if (!directory) return std::nullopt;
    return ConfigLocation{DefaultDirectory(*directory, current_directory, files), kConfigFileName};
  }
  std::string path = *given;
  if (!IsAbsolutePath(path)) path = JoinPath(WithoutTrailingSeparators(current_directory), path);
  path = WithoutDotSteps(path);
  if (IsPathSeparator(path.back()) || IsDirectory(files, path)) {
    return ConfigLocation{WithoutTrailingSeparators(path), kConfigFileName};
  }
  return ConfigLocation{DirectoryOf(path), FileNameOf(path)};
}

bool NamesAMissingDirectory(const ConfigLocation& location, FileSystem& files) {
  const std::string name = ToUpper(location.file_name);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".CFG") == 0) return false;
  return !files.LookAt(location.Path(), Links::kNotFollowed) && errno == ENOENT;
}

std::optional<std::string> NewFileRefusal(const ConfigLocation& location, FileSystem& files, bool insisted) {
  const std::string path = location.Path();
  if (NamesAMissingDirectory(location, files)) {
    return path + " does not exist: for its TWINTALK.CFG make the directory first (mkdir -p " + path +
           "); a file of another name must end in .CFG";
  }
  const std::optional<FileInfo> info = insisted ? std::nullopt : files.LookAt(path, Links::kNotFollowed);
  if (!info) return std::nullopt;
  // A new file would not replace the link but be created where it leads.
  std::string target;
  if (info->kind == FileKind::kLink && !files.LookAt(path, Links::kFollowed) && errno == ENOENT &&
      files.Readlink(path, target)) {
    return path + " is a link to " + target + ", which does not exist; --init --force creates it";
  }
  return path + " exists; --force replaces it";
}

}  // namespace tw
