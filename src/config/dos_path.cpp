#include "config/dos_path.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "config/setting_text.h"
#include "platform/drive_roots.h"
#include "platform/paths.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

std::optional<std::size_t> DriveSlot(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<std::size_t>(letter - 'a');
  if (letter >= 'A' && letter <= 'Z') return static_cast<std::size_t>(letter - 'A');
  return std::nullopt;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// DOS refuses these in a file or directory name; "*N" in a path is the door's
// node placeholder, which no directory on disk can be called.
bool IsDosName(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\"*+,:;<=>?[]|", c) != nullptr) {
      return false;
    }
  }
  return true;
}

// The entry of directory that DOS would take for name: the name as spelt when
// it is there, else one spelt in other letter case (a directory before a file,
// then the first in byte order, so that the answer never depends on the order
// the system lists them in).
std::optional<std::string> MatchEntry(FileSystem& files, const std::string& directory,
                                      const std::string& name) {
  if (files.LookAt(JoinPath(directory, name), Links::kNotFollowed)) return name;
  std::vector<std::string> names;
  if (!files.ListDirectory(directory, names)) return std::nullopt;
  const std::string wanted = ToUpper(name);
  std::optional<std::string> best;
  bool best_is_directory = false;
  for (const std::string& candidate : names) {
    if (ToUpper(candidate) != wanted) continue;
    const bool is_directory = IsDirectory(files, JoinPath(directory, candidate));
    if (!best || (is_directory && !best_is_directory) ||
        (is_directory == best_is_directory && candidate < *best)) {
      best = candidate;
      best_is_directory = is_directory;
    }
  }
  return best;
}

}  // namespace

void DriveMap::Map(char letter, std::string host_directory) {
  const std::optional<std::size_t> slot = DriveSlot(letter);
  if (!slot) return;
  // A relative directory would make the answer depend on where twconfig was started.
  if (!IsAbsolutePath(host_directory)) {
    roots_[*slot].reset();
    ignored_[*slot] = std::move(host_directory);
    return;
  }
  roots_[*slot] = std::move(host_directory);
  ignored_[*slot].reset();
}

const std::string* DriveMap::IgnoredDirectory(char letter) const {
  const std::optional<std::size_t> slot = DriveSlot(letter);
  if (!slot || !ignored_[*slot]) return nullptr;
  return &*ignored_[*slot];
}

const std::string* DriveMap::HostDirectory(char letter) const {
  const std::optional<std::size_t> slot = DriveSlot(letter);
  if (!slot || !roots_[*slot]) return nullptr;
  return &*roots_[*slot];
}

DriveMap DriveMapFromEnvironment(const std::function<const char*(const char* name)>& lookup) {
  DriveMap drives;
  for (const DriveRoot& root : SystemDriveRoots(kDefaultDrive)) drives.Map(root.letter, root.directory);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("TWCONFIG_DRIVE_") + letter;
    if (const char* value = lookup(name.c_str())) drives.Map(letter, value);
  }
  return drives;
}

std::optional<DosPath> ParseDosPath(std::string_view path) {
  // C:\FILES\ is taken as C:\FILES and RA\ as RA, while the root (C:\ or \)
  // keeps its backslash.
  std::string_view rest = path;
  if (rest.size() >= 2 && IsSeparator(rest.back())) {
    const std::string_view before = rest.substr(0, rest.size() - 1);
    const bool drive_alone = before.size() == 2 && before[1] == ':' && DriveSlot(before[0]);
    if (!drive_alone) rest = before;
  }
  if (rest.empty()) return std::nullopt;

  DosPath parsed{kDefaultDrive, {}};
  if (rest.size() >= 2 && rest[1] == ':' && DriveSlot(rest[0])) {
    parsed.drive = rest[0];
    rest.remove_prefix(2);
  }
  if (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
  int depth = 0;
  for (bool more = !rest.empty(); more;) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string name(rest.substr(0, end));
    more = end < rest.size();
    rest.remove_prefix(more ? end + 1 : end);
    // A doubled separator, or one left at the end, names nothing: DOS refuses it.
    if (name.empty()) return std::nullopt;
    if (name == ".") continue;
    if (name == "..") {
      // At the drive's root ".." stays there: it never leaves the drive.
      if (depth == 0) continue;
      --depth;
    } else {
      if (!IsDosName(name)) return std::nullopt;
      ++depth;
    }
    parsed.steps.push_back(name);
  }
  return parsed;
}

bool DirectoryExists(const std::string& path, const DriveMap& drives, FileSystem& files) {
  const std::optional<DosPath> parsed = ParseDosPath(path);
  if (!parsed) return false;
  const std::string* root = drives.HostDirectory(parsed->drive);
  if (root == nullptr) return false;

  // The host names matched so far, from the drive's root down. ".." is taken
  // back here, on the DOS path, so it can never climb out of the drive; each
  // name on the way must exist, as DOS would change into it.
  std::vector<std::string> matched;
  auto here = [&] {
    std::string directory = *root;
    for (const std::string& name : matched) directory = JoinPath(directory, name);
    return directory;
  };
  for (const std::string& step : parsed->steps) {
    if (step == "..") {
      matched.pop_back();
      continue;
    }
    const std::string parent = here();
    const std::optional<std::string> entry = MatchEntry(files, parent, step);
    if (!entry || !IsDirectory(files, JoinPath(parent, *entry))) return false;
    matched.push_back(*entry);
  }
  return IsDirectory(files, here());
}

std::string HostPathOf(const std::string& path, const DriveMap& drives) {
  const std::optional<DosPath> parsed = ParseDosPath(path);
  if (!parsed) return {};
  const std::string* root = drives.HostDirectory(parsed->drive);
  if (root == nullptr) return {};
  std::vector<std::string> names;
  for (const std::string& step : parsed->steps) {
    if (step == "..") names.pop_back();
    else names.push_back(step);
  }
  std::string host = *root;
  for (const std::string& name : names) host = JoinPath(host, name);
  return host;
}

std::string WhyNotFound(const std::string& path, const DriveMap& drives) {
  if (const std::string host = HostPathOf(path, drives); !host.empty()) return " (looked for " + host + ")";
  if (const std::optional<DosPath> parsed = ParseDosPath(path)) {
    if (const std::string* ignored = drives.IgnoredDirectory(parsed->drive)) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(parsed->drive)));
      return std::string(": its drive stands for no directory of this system (TWCONFIG_DRIVE_") + letter +
             "=" + *ignored + " was ignored: it is not an absolute path)";
    }
    return ": its drive stands for no directory of this system";
  }
  return ": DOS would refuse that path";
}

}  // namespace tw
