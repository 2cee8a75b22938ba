#include "ui/setting_item.h"

#include <string>
#include <string_view>

#include "config/field_table.h"
#include "ui/colours.h"
#include "ui/effects.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"
#include "ui/menu_view.h"

namespace tw {

namespace {

// Paging hours open with their colons and hyphen among the fillers, so the
// SysOp sees the form XX:XX-XX:XX before typing.
constexpr std::string_view kPageTimesGuide = "  :  -  :";

// Where the item's value stands; cells is the width of a field typed into.
MenuField ValueField(const MenuLayout& layout, int item, int cells) {
  return {ItemRow(item), layout.ValueColumn(), cells, layout.LastValueColumn(item)};
}

std::string Edited(const MenuLayout& layout, int item, const FieldInfo& field, const ConfigTable& config) {
  return ShownValue(field, config[field.index], layout.ValueRoom(item), ValueMoment::kEdited);
}

void Switch(ScreenIo& io, ConfigTable& config, const MenuLayout& layout, int item, const FieldInfo& field,
            const SettingItemHooks& hooks) {
  // No field opens: the switch flips in place.
  config.Set(field.index, FlipSwitch(field.rule, config[field.index]));
  if (hooks.switched) hooks.switched();
  PlayChirp(io.speaker);
  ShowMenuValue(io, ValueField(layout, item, 0), Edited(layout, item, field, config));
}

void StepColour(ScreenIo& io, ConfigTable& config, const MenuLayout& layout, int item,
                const FieldInfo& field) {
  PlayChirp(io.speaker);
  const int colour = NextChatColour(config[field.index]);
  config.Set(field.index, std::to_string(colour));
  io.console.PrintAt(ItemRow(item), layout.ValueColumn(), colour, kBlack, "\xFE ");
  DrawColourPreview(io.console, config);
}

// The rule applies after Esc too, so a bad value from the file is caught here.
void Type(ScreenIo& io, ConfigTable& config, const MenuLayout& layout, int item, const FieldInfo& field,
          const SettingItemHooks& hooks) {
  MenuField menu_field = ValueField(layout, item, field.limit);
  if (layout.field_cells != 0) {
    menu_field.cells = layout.field_cells;
    menu_field.max_length = field.limit;
  }
  if (field.rule.kind == RuleKind::kPageTimes) menu_field.guide = kPageTimesGuide;
  const RuleResult result = EditSetting(io, menu_field, field, config, hooks.directory_exists);
  // The field is closed: the focus back on the item, also while a warning stands.
  FocusOnItem(io.screen(), field.menu, item);
  if (BellRings(field, result)) io.console.Bell();
  if (hooks.before_shown) hooks.before_shown(result);
  // The whole setting is kept; the menu shows what fits inside the box.
  ClearMenuField(io, menu_field);
  ShowMenuValue(io, menu_field, Edited(layout, item, field, config));
  if (hooks.after_shown) hooks.after_shown(result);
}

}  // namespace

ItemChange EditSettingItem(ScreenIo& io, ConfigTable& config, Menu menu, int item,
                           const SettingItemHooks& hooks) {
  const MenuLayout& layout = LayoutOf(menu);
  if (menu == Menu::kGeneral || item < 1 || item > layout.items) return ItemChange::kNone;
  const int entry = FieldIndexOf(menu, item);
  if (entry == 0) return ItemChange::kNone;
  const FieldInfo& field = Field(entry);
  switch (field.rule.kind) {
    case RuleKind::kNotEdited: return ItemChange::kNone;
    case RuleKind::kSwitch: Switch(io, config, layout, item, field, hooks); return ItemChange::kSwitched;
    case RuleKind::kColour: StepColour(io, config, layout, item, field); return ItemChange::kColourStepped;
    default: Type(io, config, layout, item, field, hooks); return ItemChange::kTyped;
  }
}

}  // namespace tw
