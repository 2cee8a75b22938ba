// How scripts name a setting: its key name from the field table, or the
// number of its line in the file (1-99; line 100 holds the layout marker).
#pragma once

#include <string>
#include <string_view>

#include "config/field_table.h"

namespace tw {

// The field a key names, or nullptr when none does.
const FieldInfo* FieldOfSettingKey(std::string_view key);

// The key name most like the given one, for "did you mean".
std::string_view NearestKey(std::string_view key);

}  // namespace tw
