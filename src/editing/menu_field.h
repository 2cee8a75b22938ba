// A setting's field on its menu row: the SysOp types into a bracket field, and
// the value is drawn back inside the menu box, never over its border.
#pragma once

#include <string>

#include "frame/program.h"

namespace tw {

struct MenuField {
  int row;          // the item's row
  int column;       // the value's first column; the "[" stands one column left of it
  int cells;        // the cells between the brackets, the most characters the editor takes
  int last_column;  // the last column inside the box border; nothing is drawn past it
};

// Edits setting in the field: a non-empty result replaces it, an empty one (or
// Esc) keeps it. Afterwards the field is wiped up to the border, and whatever a
// long stored text ran over beyond the border is put back as it was.
void EditInMenuField(Program& program, const MenuField& field, std::string& setting);

// Draws value in bright white from the field's column on a cleared row, cut at
// the border; the setting itself keeps every character.
void ShowMenuValue(Program& program, const MenuField& field, const std::string& value);

}  // namespace tw
