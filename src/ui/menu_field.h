// A setting's field on its menu row: the SysOp types into a bracket field, and
// the value is drawn back inside the menu box, never over its border.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/config_table.h"
#include "config/field_table.h"
#include "config/setting_rules.h"
#include "ui/screen_io.h"

namespace tw {

struct MenuField {
  int row;          // the item's row
  int column;       // the value's first column; the "[" stands one column left of it
  int cells;        // the cells between the brackets
  int last_column;  // the last column inside the box border; nothing is drawn past it
  // The most characters the editor takes, when not one per cell.
  std::optional<int> max_length = std::nullopt;
  // Characters shown among the fillers from the first cell on, so the SysOp
  // sees the form a value takes ("  :  -  :" for paging hours); a blank leaves
  // a filler. Typing goes over them like over the fillers.
  std::string_view guide = {};
};

// Draws the empty field, runs the line editor in it and returns what the editor
// returns: the text after Enter (empty when the SysOp emptied the field), the
// initial text after Esc. The field stays on the row for the caller to clear,
// but whatever a long text ran over beyond the border is put back.
std::string EditMenuFieldText(ScreenIo& io, const MenuField& field, const std::string& initial);

// Runs the editor on the setting's field and applies the setting's rule to
// what was typed; the setting (entry info.index of config) takes the rule's
// value. The field stays for the caller to clear, and the caller rings the
// bell where the rule replaced the text.
RuleResult EditSetting(ScreenIo& io, const MenuField& field, const FieldInfo& info, ConfigTable& config,
                       const DirectoryLookup& directory_exists = nullptr);

// Wipes the field, its "[" included, up to the border.
void ClearMenuField(ScreenIo& io, const MenuField& field);

// Draws value in bright white from the field's column on a cleared row, cut at
// the border; the setting itself keeps every character.
void ShowMenuValue(ScreenIo& io, const MenuField& field, const std::string& value);
// The same in any colour over what stands there, without clearing first.
void DrawMenuValue(DosConsole& console, const MenuField& field, const std::string& value, int foreground);

}  // namespace tw
