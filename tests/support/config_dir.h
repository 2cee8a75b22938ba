// A temporary directory that stands for the directory of the program, with
// helpers to put a TWINTALK.CFG into it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "config/config_table.h"
#include "platform/paths.h"

namespace tw::test {

class ConfigDir {
 public:
  ConfigDir();
  ~ConfigDir();
  ConfigDir(const ConfigDir&) = delete;
  ConfigDir& operator=(const ConfigDir&) = delete;

  const std::string& path() const { return path_; }
  std::string executable() const { return JoinPath(path_, "twconfig"); }
  std::string config_path() const { return JoinPath(path_, "TWINTALK.CFG"); }

  void WriteConfig(const std::string& bytes) const;
  std::string ReadConfig() const;
  bool ConfigExists() const;

 private:
  std::string path_;
};

// The names of the entries in a directory, sorted.
std::vector<std::string> FilesIn(const std::string& directory);
// A file's permission bits, setuid, setgid and sticky included; a file that
// cannot be looked at fails the test.
mode_t ModeOf(const std::string& path);
// How many names a file has, as twconfig's own file system counts them
// (std::filesystem's count is always 1 with the Windows C runtime).
unsigned LinkCountOf(const std::string& path);
// Whether files carry permission bits: on Windows a file's rights are its
// access list, and ModeOf tells only whether it is read-only.
#ifdef _WIN32
inline constexpr bool kFilesHaveModes = false;
#else
inline constexpr bool kFilesHaveModes = true;
#endif

// Whether a test may make symbolic links here: wine makes none, nor does
// Windows without the right to. A case built on a link skips without one.
bool CanMakeSymbolicLinks();
#define TW_SKIP_WITHOUT_SYMBOLIC_LINKS() \
  if (!::tw::test::CanMakeSymbolicLinks()) GTEST_SKIP() << "no symbolic links can be made on this system"

// The default file's lines, without line ends (102 of them).
std::vector<std::string> DefaultLines();
// The settings as loading the default file leaves them: entries 1-100.
ConfigTable DefaultSettings();
// Lines joined with the given line end after each one.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n");

}  // namespace tw::test
