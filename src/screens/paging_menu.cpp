#include "screens/paging_menu.h"

#include <string>
#include <string_view>

#include "config/field_table.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "ui/effects.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"

namespace tw {

namespace {

constexpr int kValueColumn = ValueColumn(kPagingMenu);
constexpr int kLastColumnInBox = LastValueColumn(kPagingMenu, 1);

// Paging hours open with their colons and hyphen among the fillers, so the
// SysOp sees the form XX:XX-XX:XX before typing.
constexpr std::string_view kPageTimesGuide = "  :  -  :";

MenuField FieldOf(int item, int cells, std::string_view guide = {}) {
  return {ItemRow(item), kValueColumn, cells, kLastColumnInBox, std::nullopt, guide};
}

std::string Shown(const FieldInfo& field, const std::string& entry) {
  if (field.shown == ValueForm::kNoYes) return SameIgnoringCase(entry, "N") ? "NO " : "YES";
  return field.shown == ValueForm::kUpper ? ToUpper(entry) : entry;
}

}  // namespace

void EditPagingItem(ScreenIo& io, ConfigTable& config, int item) {
  const int entry_index = FieldIndexOf(Menu::kPaging, item);
  if (entry_index == 0) return;
  const FieldInfo& field = Field(entry_index);
  if (field.rule.kind == RuleKind::kSwitch) {
    // Silent Bell switches in place: no field opens.
    config.Set(entry_index, FlipSwitch(field.rule, config[entry_index]));
    PlayChirp(io.speaker);
    return ShowMenuValue(io, FieldOf(item, 0), Shown(field, config[entry_index]));
  }
  // The rule applies after Esc too, so a bad value from the file is caught here.
  const std::string_view guide = field.rule.kind == RuleKind::kPageTimes ? kPageTimesGuide : "";
  const MenuField menu_field = FieldOf(item, field.limit, guide);
  const RuleResult result = EditSetting(io, menu_field, field, config);
  ClearMenuField(io, menu_field);
  if (result.replaced()) io.console.Bell();
  ShowMenuValue(io, menu_field, Shown(field, config[entry_index]));
}

}  // namespace tw
