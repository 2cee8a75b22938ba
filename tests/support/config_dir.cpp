/*
 * Gives a test a directory of its own on the real disk and removes it when the object goes. The
 * config file is written and read there as raw bytes, so line ends stay exactly as given. The free
 * functions inspect files on disk or build expected contents from the program's own defaults:
 * DefaultLines feeds DefaultSettings and, joined by JoinLines, gives the bytes of a default file.
 */
#include "support/config_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "config/config_table.h"
#include "config/defaults.h"
#include "platform/file_system.h"

namespace tw::test {

ConfigDir::ConfigDir() {
#ifdef _WIN32
  // A name no other test has taken: create_directory fails on one that exists.
  // At the temporary drive's root, so that a path is as short as on Unix and
  // the dialogs show it whole.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path root = std::filesystem::temp_directory_path().root_path();
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = root / ("twconfig-test-" + std::to_string(random() % 1000000));
    // False means the name was taken, and the loop draws another; other errors throw.
    if (std::filesystem::create_directory(candidate)) {
      const std::u8string name = candidate.u8string();
      path_.assign(name.begin(), name.end());
    }
  }
  if (path_.empty()) throw std::runtime_error("no temporary directory");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "twconfig-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

ConfigDir::~ConfigDir() {
  std::error_code ignored;
  // Without the owner's rights, which a test may have taken away, the entries could not be
  // removed. Both calls take an error_code because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ConfigDir::WriteConfig(const std::string& bytes) const {
  std::ofstream out(config_path(), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + config_path());
}

std::string ConfigDir::ReadConfig() const {
  // A missing file reads as an empty string, just like an empty file; ConfigExists tells the two
  // apart.
  std::ifstream in(config_path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ConfigDir::ConfigExists() const { return std::filesystem::exists(config_path()); }

std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  // The names as UTF-8 on every system (Windows' narrow names are its code page).
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(std::u8string(directory.begin(), directory.end())))) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  // directory_iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  // The mask drops the file type: 0100644 becomes 0644. After a failed stat the zeroed struct
  // gives 0.
  return status.st_mode & 07777;
}

unsigned LinkCountOf(const std::string& path) {
  const std::optional<FileInfo> info = SystemFileSystem().LookAt(path, Links::kNotFollowed);
  EXPECT_TRUE(info) << path;
  return info ? static_cast<unsigned>(info->links) : 0;
}

bool CanMakeSymbolicLinks() {
  // Tried once per process; the link's target need not exist.
  static const bool can = [] {
    const ConfigDir dir;
    std::error_code error;
    std::filesystem::create_symlink("target", std::filesystem::path(dir.path()) / "link", error);
    return !error;
  }();
  return can;
}

std::vector<std::string> DefaultLines() {
  const ConfigTable defaults = DefaultConfigTable();
  std::vector<std::string> lines;
  for (int i = 1; i <= ConfigTable::kEntries; ++i) lines.push_back(defaults[i]);
  return lines;
}

ConfigTable DefaultSettings() {
  const std::vector<std::string> lines = DefaultLines();
  ConfigTable settings;
  // Entries count from 1 and the vector from 0, so entry 100 takes lines[99]; the lines after it
  // are left out.
  for (int i = 1; i <= 100; ++i) settings.Set(i, lines[static_cast<std::size_t>(i - 1)]);
  return settings;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

}  // namespace tw::test
