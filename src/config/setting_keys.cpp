#include "config/setting_keys.h"

#include <algorithm>
#include <optional>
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

bool IsLineNumber(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const FieldInfo* FieldOfSettingKey(std::string_view key) {
  if (IsLineNumber(key) && key.size() <= 2) {
    const int line = std::stoi(std::string(key));
    if (line >= 1 && line <= kLastSettingLine) return &Field(line);
    return nullptr;
  }
  const FieldInfo* field = FieldOfKey(key);
  return field && field->index <= kLastSettingLine ? field : nullptr;
}

std::optional<std::string_view> NearestKey(std::string_view key) {
  // A key is at least as far from a name as their lengths differ, so one half
  // as long again as the longest name is near none (and a huge one is not
  // compared at all).
  std::size_t longest = 0;
  for (const FieldInfo& field : AllFields()) longest = std::max(longest, field.key.size());
  if (2 * key.size() > 3 * longest) return std::nullopt;
  // Key names are lower case; a key typed in capitals still finds its own.
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const bool has_menu = lower.find('.') != std::string::npos;
  std::string_view nearest;
  std::size_t best = std::string_view::npos;
  for (const FieldInfo& field : AllFields()) {
    if (field.key.empty() || field.index > kLastSettingLine) continue;
    std::size_t distance = EditDistance(lower, field.key);
    // "page-duration" without its menu still finds paging.page-duration.
    if (const std::size_t dot = field.key.find('.'); !has_menu && dot != std::string_view::npos) {
      distance = std::min(distance, EditDistance(lower, field.key.substr(dot + 1)));
    }
    if (distance < best) {
      best = distance;
      nearest = field.key;
    }
  }
  // Near means at most one character in three wrong; anything further off
  // would be a guess that misleads more than it helps.
  if (best * 3 > lower.size()) return std::nullopt;
  return nearest;
}

std::string UnknownKeyAdvice(std::string_view key) {
  if (IsLineNumber(key)) return "the settings are lines 1-" + std::to_string(kLastSettingLine);
  if (const std::optional<std::string_view> nearest = NearestKey(key)) {
    return "did you mean \"" + std::string(*nearest) + "\"?";
  }
  return "twconfig --list shows the names";
}

}  // namespace tw
