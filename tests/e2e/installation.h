// twconfig as a SysOp installs it: a copy of the binary in a directory of its
// own, with or without a TWINTALK.CFG beside it.
#pragma once

#include <filesystem>
#include <string>

#include "pty_terminal.h"

namespace tw::e2e {

class Installation {
 public:
  Installation();  // a fresh temporary directory holding a copy of twconfig
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path config_path() const { return directory_ / "TWINTALK.CFG"; }

  // A new TWINTALK.CFG with the defaults, written by tw-write-defaults.
  void WriteDefaultConfig() const;
  std::string ReadConfig() const;
  void WriteConfig(const std::string& content) const;

  // The copy run on a terminal of the given type, from a working directory
  // elsewhere, so the file is found beside the program and not in the cwd.
  Launch LaunchOn(const std::string& term) const;

 private:
  std::filesystem::path directory_;
};

}  // namespace tw::e2e
