// twconfig as a SysOp installs it: a copy of the binary in a directory of its
// own, with or without a TWINTALK.CFG beside it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace tw::e2e {

// Which file stands at a path, and when it was written: equal stamps mean
// the file was neither rewritten nor replaced.
struct FileStamp {
  std::uintmax_t inode = 0;
  std::time_t seconds = 0;
  long nanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class Installation {
 public:
  Installation();  // a fresh temporary directory holding a copy of twconfig
  // The same with another build of the program (twconfig.exe for wine),
  // under the given name.
  Installation(const std::filesystem::path& program, const std::string& name);
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path program_path() const { return directory_ / program_name_; }
  std::filesystem::path config_path() const { return directory_ / "TWINTALK.CFG"; }

  // A new TWINTALK.CFG with the defaults, written by twconfig --init.
  void WriteDefaultConfig() const;
  std::string ReadConfig() const;
  void WriteConfig(const std::string& content) const;
  FileStamp ConfigStamp() const;
  // The names in the directory, sorted: the program and its file, and
  // nothing left behind.
  std::vector<std::string> Listing() const;

  // The copy run on a terminal of the given type, from a working directory
  // elsewhere, so the file is found beside the program and not in the cwd.
  Launch LaunchOn(const std::string& term) const;

 private:
  std::filesystem::path directory_;
  std::string program_name_;
};

// A TWINTALK.CFG's lines (CR LF ended) with entries replaced (entry n is
// line n) and cut to its first `lines` lines, as saving writes it.
std::string ConfigWith(const std::string& content, const std::map<int, std::string>& entries,
                       int lines = 100);

}  // namespace tw::e2e
