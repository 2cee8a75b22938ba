// The names of this system's files as strings: a directory and a name in it.
#pragma once

#include <string>

namespace tw {

// The directory a path names a file in: "." without a separator, "/" for the root's.
inline std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name in a directory ("/" or "" for the root).
inline std::string JoinPath(const std::string& directory, const std::string& name) {
  return (directory == "/" ? "" : directory) + "/" + name;
}

}  // namespace tw
