// How scripts name a setting: its key name from the field table, or the
// number of its line in the file (1-99; line 100 holds the layout marker).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/field_table.h"

namespace tw {

// The field a key names, or nullptr when none does.
const FieldInfo* FieldOfSettingKey(std::string_view key);

// The key name most like the given one, for "did you mean", or nothing when
// none is near enough to be what was meant.
std::optional<std::string_view> NearestKey(std::string_view key);

// What to tell a script that named no setting: the lines there are for a
// number, the nearest key where one is near, else where the names are.
std::string UnknownKeyAdvice(std::string_view key);

}  // namespace tw
