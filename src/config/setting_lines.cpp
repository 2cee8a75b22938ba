/*
 * Turns settings into KEY=VALUE text and reads such text back. Reading cuts one line at a time off
 * the front; a line without '=' is returned with its text instead of stopping the parse.
 */
#include "config/setting_lines.h"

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

std::vector<SettingsFileLine> ParseSettingsFile(std::string_view text) {
  std::vector<SettingsFileLine> lines;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line end the rest is the last line, and the emptied text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    SettingsFileLine parsed;
    parsed.number = number;
    parsed.text = std::string(line);
    // The first '=' splits: "k = a=b" gives "k" and " a=b".
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      parsed.assignment = true;
      parsed.key = std::string(Trimmed(line.substr(0, equals)));
      parsed.value = std::string(line.substr(equals + 1));
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

}  // namespace tw
