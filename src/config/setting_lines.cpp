/*
 * Writes settings as KEY=VALUE lines and reads them back. ReadSettingsText loads a file under a
 * size limit, and SettingsFileReader then cuts one line after another off the front of the text.
 * The parsed lines are views, so the text must outlive both the reader and them.
 */
#include "config/setting_lines.h"

#include "config/config_reader.h"

namespace tw {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string SettingLine(const FieldInfo& field, std::string_view value) {
  std::string line(field.key);
  line += '=';
  line += value;
  line += '\n';
  return line;
}

SettingsText ReadSettingsText(FileSystem& files, FileHandle file, std::size_t most_bytes) {
  SettingsText read;
  // One byte more than may be taken, so that too many show.
  read.error = ReadAllBytes(files, file, read.text, most_bytes + 1);
  read.too_large = !read.error && read.text.size() > most_bytes;
  return read;
}

bool SettingsFileReader::Next(SettingsFileLine& parsed) {
  while (!rest_.empty()) {
    // Counted before any line is skipped, so that blank and comment lines keep their place in the
    // numbering.
    ++number_;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // On a last line without a line end, end + 1 would wrap to 0 and the same line would come back
    // forever.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    parsed = SettingsFileLine{};
    parsed.number = number_;
    parsed.text = line;
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      parsed.assignment = true;
      parsed.key = Trimmed(line.substr(0, equals));
      // From "name = a=b" come the key "name" and the value " a=b", its leading blank kept.
      parsed.value = line.substr(equals + 1);
    }
    return true;
  }
  return false;
}

}  // namespace tw
