// A temporary directory that stands for the directory of the program, with
// helpers to put a TWINTALK.CFG into it.
#pragma once

#include <string>
#include <vector>

namespace tw::test {

class ConfigDir {
 public:
  ConfigDir();
  ~ConfigDir();
  ConfigDir(const ConfigDir&) = delete;
  ConfigDir& operator=(const ConfigDir&) = delete;

  const std::string& path() const { return path_; }
  std::string executable() const { return path_ + "/twconfig"; }
  std::string config_path() const { return path_ + "/TWINTALK.CFG"; }

  void WriteConfig(const std::string& bytes) const;
  std::string ReadConfig() const;
  bool ConfigExists() const;

 private:
  std::string path_;
};

// The default file's lines, without line ends (102 of them).
std::vector<std::string> DefaultLines();
// Lines joined with the given line end after each one.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n");

}  // namespace tw::test
