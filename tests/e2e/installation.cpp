/*
 * Gives each test a private temporary directory with a runnable copy of the program, and reads,
 * writes and stamps the config file beside it. Construction makes the directory and the copy, and
 * destruction removes the directory with whatever is in it. The config file does not exist until
 * WriteDefaultConfig or WriteConfig creates it. LaunchOn only fills in a Launch; starting it is
 * the caller's step.
 */
#include "installation.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace tw::e2e {

namespace fs = std::filesystem;

Installation::Installation() : Installation(TW_CONFIG_PROGRAM, "twconfig") {}

Installation::Installation(const fs::path& program, const std::string& name) : program_name_(name) {
  std::string pattern = (fs::temp_directory_path() / "twconfig-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string and holds the
  // real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  directory_ = pattern;
  fs::copy_file(program, program_path());
  fs::permissions(program_path(), fs::perms::owner_all);
}

Installation::~Installation() {
  // The error_code overload reports a failed removal instead of throwing it out of the destructor.
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

// Runs the program at TW_CONFIG_PROGRAM, not the copy, even when the installation holds another
// build.
void Installation::WriteDefaultConfig() const {
  const std::string path = config_path().string();
  char* argv[] = {const_cast<char*>(TW_CONFIG_PROGRAM), const_cast<char*>("--init"),
                  const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error(std::string("cannot run ") + argv[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(config_path())) {
    throw std::runtime_error(std::string(argv[0]) + " did not write " + path);
  }
}

// A missing file reads as an empty string.
std::string Installation::ReadConfig() const {
  std::ifstream in(config_path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Installation::WriteConfig(const std::string& content) const {
  std::ofstream out(config_path(), std::ios::binary | std::ios::trunc);
  out << content;
}

FileStamp Installation::ConfigStamp() const {
  struct stat status {};
  // A file that cannot be examined gives the all-zero stamp, so two such stamps compare equal.
  if (::stat(config_path().c_str(), &status) != 0) return {};
  return FileStamp{status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::vector<std::string> Installation::Listing() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ConfigWith(const std::string& content, const std::map<int, std::string>& entries, int lines) {
  std::vector<std::string> all;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t end = content.find("\r\n", at);
    if (end == std::string::npos) throw std::invalid_argument("a line without CR LF at the end of the file");
    all.push_back(content.substr(at, end - at));
    at = end + 2;
  }
  // Entries count from 1, so entry 20 replaces all[19]; at() throws for an entry the content does
  // not have. Replacing comes before the cut.
  for (const auto& [entry, value] : entries) all.at(static_cast<std::size_t>(entry - 1)) = value;
  all.resize(static_cast<std::size_t>(lines));
  std::string out;
  for (const std::string& line : all) out += line + "\r\n";
  return out;
}

Launch Installation::LaunchOn(const std::string& term) const {
  Launch launch;
  launch.argv = {program_path().string()};
  launch.env = TerminalEnvironment(term);
  launch.directory = directory_.parent_path().string();
  return launch;
}

}  // namespace tw::e2e
