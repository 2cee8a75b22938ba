// The names of this system's files as strings: a directory and a name in it.
// Unix separates with '/'; Windows takes '\' and '/' alike and writes '\'.
#pragma once

#include <string>

namespace tw {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
#else
inline constexpr char kPathSeparator = '/';
inline bool IsPathSeparator(char c) { return c == '/'; }
#endif

// Where the last separator stands, or npos.
inline std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

// A path from a root rather than from the current directory: /srv on Unix;
// C:\BBS, \\server\share or \BBS on Windows.
inline bool IsAbsolutePath(const std::string& path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
#ifdef _WIN32
  return path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
#else
  return false;
#endif
}

// The length of the root a path starts with: 1 for "/" (or "\"), 3 for "C:\".
inline std::size_t RootLength(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2])) return 3;
#endif
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

// The directory a path names a file in: "." without a separator, the root
// itself for a name in the root.
inline std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  const std::size_t root = RootLength(path);
  return slash < root ? path.substr(0, root) : path.substr(0, slash);
}

// The name a path ends in: all of it without a separator.
inline std::string FileNameOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name in a directory ("" for the root on Unix); one separator between
// them, whether or not the directory ends in one.
inline std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && IsPathSeparator(directory.back())) return directory + name;
  return directory + kPathSeparator + name;
}

}  // namespace tw
