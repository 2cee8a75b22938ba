// Values the menus let stand but the door may read otherwise than the SysOp
// meant: a number with a sign, a fraction or text after it, hours that are
// no times of day, an address whose parts are no numbers. --check and --set
// warn about them; nothing refuses them, as the menus never did.
#pragma once

#include <string>
#include <string_view>

#include "config/field_table.h"

namespace tw {

// Why the door may misread `value`, a value the field's rule keeps (the value
// quoted in code page 437); empty when it reads as it looks.
std::string DoorMisreading(const FieldInfo& field, std::string_view value);

}  // namespace tw
