#include "support/config_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "config/defaults.h"
#include "config/config_table.h"

namespace tw::test {

ConfigDir::ConfigDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "twconfig-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ConfigDir::~ConfigDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ConfigDir::WriteConfig(const std::string& bytes) const {
  std::ofstream out(config_path(), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + config_path());
}

std::string ConfigDir::ReadConfig() const {
  std::ifstream in(config_path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ConfigDir::ConfigExists() const { return std::filesystem::exists(config_path()); }

std::vector<std::string> DefaultLines() {
  const ConfigTable defaults = DefaultConfigTable();
  std::vector<std::string> lines;
  for (int i = 1; i <= ConfigTable::kEntries; ++i) lines.push_back(defaults[i]);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

}  // namespace tw::test
