#include "config/config_file.h"

#include "config/setting_text.h"

namespace tw {

std::string ConfigFileContent(const ConfigTable& config) {
  std::string content;
  for (int i = 1; i <= ConfigTable::kFileLines; ++i) {
    content += config[i];
    content += "\r\n";
  }
  return content;
}

bool ConfigChanged(const ConfigTable& loaded, const ConfigTable& now) {
  for (int i = 1; i <= ConfigTable::kFileLines + 1; ++i) {
    if (ToUpper(loaded[i]) != ToUpper(now[i])) return true;
  }
  return false;
}

WriteOutcome SaveConfig(FileSystem& files, const std::string& path, const ConfigTable& config) {
  return ReplaceFileContent(files, path, ConfigFileContent(config));
}

}  // namespace tw
