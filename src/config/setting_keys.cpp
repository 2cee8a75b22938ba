#include "config/setting_keys.h"

#include <algorithm>
#include <vector>

#include "config/config_table.h"

namespace tw {

namespace {

constexpr int kLastSettingLine = ConfigTable::kFileLines - 1;

// Levenshtein distance: the fewest single-character edits between the two.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

const FieldInfo* FieldOfSettingKey(std::string_view key) {
  if (!key.empty() && key.size() <= 2 && std::all_of(key.begin(), key.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    const int line = std::stoi(std::string(key));
    if (line >= 1 && line <= kLastSettingLine) return &Field(line);
    return nullptr;
  }
  const FieldInfo* field = FieldOfKey(key);
  return field && field->index <= kLastSettingLine ? field : nullptr;
}

std::string_view NearestKey(std::string_view key) {
  // Key names are lower case; a key typed in capitals still finds its own.
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string_view nearest;
  std::size_t best = std::string_view::npos;
  for (const FieldInfo& field : AllFields()) {
    if (field.key.empty() || field.index > kLastSettingLine) continue;
    const std::size_t distance = EditDistance(lower, field.key);
    if (distance < best) {
      best = distance;
      nearest = field.key;
    }
  }
  return nearest;
}

}  // namespace tw
