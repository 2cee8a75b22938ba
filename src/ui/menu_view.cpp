/*
 * Draws an open menu from its MenuLayout and the config, and turns click positions back into menus
 * and items by the same layout, so what is seen and what is hit agree. DrawMenu paints the frame
 * first, then labels and values over it, then the highlight, help line and focus for item 1;
 * DrawHighlightMove later changes just the labels, help line and focus. The current item is not
 * kept here, so callers pass it in. Whether netmails are posted is read from the config on each
 * call and decides both dimming and reach.
 */
#include "ui/menu_view.h"

#include <algorithm>

#include "config/setting_text.h"
#include "ui/box_drawing.h"
#include "ui/line_editor.h"
#include "ui/menu_field.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"
#include "ui/message_row.h"

namespace tw {

namespace {

constexpr char kColourSquare = '\xFE';

using toggles_item::kAddress, toggles_item::kReceiver, toggles_item::kSysOpColour,
    toggles_item::kSysOpUpperColour, toggles_item::kUserColour, toggles_item::kUserUpperColour;

const MenuLayout& kToggles = LayoutOf(Menu::kToggles);

// The Toggles box is wider below its junction row, beside the receiver's
// items; the colour preview stands beside it, split by a line in the middle.
void DrawTogglesFrame(DosConsole& console, const MenuLayout& layout) {
  using box::BottomRow, box::Repeat, box::SideRow, box::TopRow;
  // With junction item 13 this is row 16: rows 4 to 15 get sides 35 columns wide (21 to 55), and
  // rows 17 and 18 get sides 57 wide (21 to 77).
  const int junction_row = ItemRow(layout.junction_item);
  const int upper_width = layout.right - layout.left + 1;
  PrintAt(console, kMenuTopRow, layout.left, role::kFrame, TopRow(upper_width));
  for (int row = kMenuTopRow + 1; row < junction_row; ++row) {
    PrintAt(console, row, layout.left, role::kFrame, SideRow(upper_width));
  }
  // The pieces must add up to the lower width: left side, 33 lines, the joint under the upper
  // right border, 21 lines and the corner make 57 columns.
  PrintAt(console, junction_row, layout.left, role::kFrame,
          "\xB3" + Repeat('\xC4', layout.right - layout.left - 1) + "\xC1" +
              Repeat('\xC4', layout.lower_right - layout.right - 1) + "\xBF  ");
  const int lower_width = layout.lower_right - layout.left + 1;
  for (int row = junction_row + 1; row < layout.bottom(); ++row) {
    PrintAt(console, row, layout.left, role::kFrame, SideRow(lower_width));
  }
  PrintAt(console, layout.bottom(), layout.left, role::kFrame, BottomRow(lower_width));
  PrintAt(console, layout.bottom() + 1, layout.left + 2, role::kFrame, box::ShadowRow(lower_width));

  const BoxSides& preview = layout.preview;
  const int preview_width = preview.right - preview.left + 1;
  // Rows 9 to 13 give 11, which leaves one row above the line and one below it for the two words
  // of DrawColourPreview. A taller preview would need more side rows here.
  const int middle = (preview.top + preview.bottom) / 2;
  PrintAt(console, preview.top, preview.left, role::kFrame, TopRow(preview_width));
  PrintAt(console, preview.top + 1, preview.left, role::kFrame, SideRow(preview_width));
  PrintAt(console, middle, preview.left, role::kFrame, "\xB3" + Repeat('\xC4', preview_width - 2) + "\xB3  ");
  PrintAt(console, middle + 1, preview.left, role::kFrame, SideRow(preview_width));
  PrintAt(console, preview.bottom, preview.left, role::kFrame, BottomRow(preview_width));
  PrintAt(console, preview.bottom + 1, preview.left + 2, role::kFrame, box::ShadowRow(preview_width));
}

// The value after a label, from the blank before the value column: drawn
// as glyphs, so a control code in a hand-edited value neither rings nor
// moves the cursor.
void DrawValue(DosConsole& console, const ConfigTable& config, Menu menu, int item, Colours colours) {
  // The General menu's tools show no value.
  const int entry_index = menu == Menu::kGeneral ? 0 : FieldIndexOf(menu, item);
  if (entry_index == 0) return;
  const FieldInfo& field = Field(entry_index);
  const MenuLayout& layout = LayoutOf(menu);
  const std::string_view entry = config[entry_index];
  const std::string value = ShownValue(field, entry, layout.ValueRoom(item), ValueMoment::kOpening);
  const int row = ItemRow(item), blank_column = layout.ValueColumn() - 1;
  // A square takes its colour from the setting itself, so the colours passed in are not used. The
  // cursor placed by GoTo carries on from the blank to the square, which lands on the value
  // column.
  if (field.shown == ValueForm::kSquare) {
    console.GoTo(row, blank_column);
    console.Write(" ");
    if (const int colour = ChatColour(entry); colour > 0) {
      console.SetColours(colour, kBlack);
    } else {
      SetColours(console, role::kPlain);
    }
    console.Write(value);
    return;
  }
  SetColours(console, colours);
  DrawGlyphs(console.screen(), row, blank_column, " " + value, AttributeOf(colours));
}

void DrawLabel(DosConsole& console, Menu menu, int item, Colours colours) {
  PrintAt(console, ItemRow(item), LayoutOf(menu).label_column, colours, MenuLabel(menu, item));
}

// Draws over what stands there without clearing, so one call can recolour the rows in place. The
// field is only drawn, not typed into, hence its zero cells; DrawMenuValue needs just the row and
// the two columns, and cuts the value at column 76, before the lower border.
void DrawReceiverItems(DosConsole& console, const ConfigTable& config, Colours label, Colours value) {
  for (const int item : {kReceiver, kAddress}) {
    const int row = ItemRow(item);
    PrintAt(console, row, kToggles.label_column, label, MenuLabel(Menu::kToggles, item));
    PrintAt(console, row, kToggles.ValueColumn() - 1, value, " ");
    const MenuField field{row, kToggles.ValueColumn(), 0, kToggles.LastValueColumn(item)};
    DrawMenuValue(console, field, config[FieldIndexOf(Menu::kToggles, item)], value.foreground);
  }
}

}  // namespace

// A negative room counts as 0, since the cast would otherwise turn it into a huge size and let the
// whole entry through. With room for 40, a kFirst17 entry of 60 characters gives 17 at opening and
// 40 after an edit. An empty entry is fine, as substr from 0 accepts it.
std::string ShownValue(const FieldInfo& field, std::string_view entry, int room, ValueMoment moment) {
  // Only what fits is copied: a hand-edited line may be of any length.
  const auto fits = static_cast<std::size_t>(std::max(room, 0));
  const bool opening = moment == ValueMoment::kOpening;
  switch (field.shown) {
    case ValueForm::kSquare: return ChatColour(entry) > 0 ? std::string(1, kColourSquare) : "?";
    case ValueForm::kUpper: return ToUpper(entry.substr(0, fits));
    // Only N in either case reads as NO; an empty or unknown entry reads as YES. The blank after
    // NO makes both words three wide, so NO covers a YES drawn before it.
    case ValueForm::kNoYes: return std::string(SameIgnoringCase(entry, "N") ? "NO " : "YES").substr(0, fits);
    case ValueForm::kFirst17:
      return std::string(entry.substr(0, opening ? std::min<std::size_t>(17, fits) : fits));
    case ValueForm::kFirst45:
      return std::string(entry.substr(0, opening ? std::min<std::size_t>(45, fits) : fits));
    case ValueForm::kHidden:
    case ValueForm::kAsIs: break;
  }
  return std::string(entry.substr(0, fits));
}

// Case does not matter, but the entry must be the whole word: "Y" or an empty entry counts as not
// posted.
bool NetMailsPosted(const ConfigTable& config) { return SameIgnoringCase(config[kPostNetMailsIndex], "YES"); }

// The receiver items come last in the menu, so a lower last number is enough to shut them out.
// MenuItemAt takes its limit from here, which keeps the mouse to the same items as the highlight.
int LastItemOf(const ConfigTable& config, Menu menu) {
  const MenuLayout& layout = LayoutOf(menu);
  // The items below Toggles' junction count only while netmails are posted.
  if (layout.junction_item != 0 && !NetMailsPosted(config)) return layout.junction_item - 1;
  return layout.items;
}

void DrawMenu(DosConsole& console, const ConfigTable& config, Menu menu) {
  const MenuLayout& layout = LayoutOf(menu);
  PrintAt(console, kMenuBarRow, layout.title_column, role::kMenuTitle, layout.title);
  if (layout.junction_item != 0) {
    DrawTogglesFrame(console, layout);
  } else {
    box::Draw(console, layout.left, layout.right, kMenuTopRow, layout.bottom());
  }

  // Dimmed items are still drawn with their values; they only lose their normal colours. In a menu
  // without a junction this stays false.
  const bool receivers_dimmed = layout.junction_item != 0 && !NetMailsPosted(config);
  for (int item = 1; item <= layout.items; ++item) {
    if (item == layout.junction_item) continue;
    const bool dim = receivers_dimmed && layout.BelowJunction(item);
    DrawLabel(console, menu, item, dim ? role::kDimmed : role::kLabel);
    DrawValue(console, config, menu, item, dim ? role::kDimmed : role::kValue);
  }
  if (layout.preview.left != 0) DrawColourPreview(console, config);

  // The loop has drawn item 1 in the plain label colour. The label ends before the blank in front
  // of the value, so drawing it again leaves the value untouched.
  DrawLabel(console, menu, 1, role::kHighlight);
  ShowMessage(console, HelpLine(menu, 1));
  FocusOnItem(console.screen(), menu, 1);
}

// The new item is drawn second, so equal numbers still end highlighted. The old item gets the
// normal label colour whatever its state, so the caller must not pass a dimmed one.
void DrawHighlightMove(DosConsole& console, Menu menu, int from, int to) {
  DrawLabel(console, menu, from, role::kLabel);
  DrawLabel(console, menu, to, role::kHighlight);
  ShowMessage(console, HelpLine(menu, to));
  FocusOnItem(console.screen(), menu, to);
}

// The indent is skipped to reach the first letter: Toggles item 1 gets row 4, column 24.
void FocusOnItem(Screen& screen, Menu menu, int item) {
  screen.SetFocus(ItemRow(item), LayoutOf(menu).label_column + kLabelIndent);
}

Menu MenuTitleAt(int row, int column) {
  if (row != kMenuBarRow) return Menu::kNone;
  for (const Menu menu : kMenus) {
    const MenuLayout& layout = LayoutOf(menu);
    // One past the title's last column: five characters from column 17 cover 17 to 21, and 22 is
    // already outside.
    const int end = layout.title_column + static_cast<int>(std::string_view(layout.title).size());
    if (column >= layout.title_column && column < end) return menu;
  }
  return Menu::kNone;
}

int MenuItemAt(const ConfigTable& config, Menu menu, int row, int column) {
  const MenuLayout& layout = LayoutOf(menu);
  for (int item = 1; item <= LastItemOf(config, menu); ++item) {
    if (ItemRow(item) != row || item == layout.junction_item) continue;
    // Both borders are outside. In Toggles, item 1 answers to columns 22 to 54, and item 14, on a
    // wider row, to 22 to 76. No other item shares the row, so a miss here ends the search.
    return column > layout.left && column < layout.RightBorder(item) ? item : 0;
  }
  return 0;
}

void DrawColourPreview(DosConsole& console, const ConfigTable& config) {
  const BoxSides& preview = kToggles.preview;
  // Draws letter by letter because the colour can change within a word: in "SysOp-Window" the S, O
  // and W take the upper-case entry, while the hyphen, code 45, goes with the small letters. The
  // text starts at column 62, so its 12 characters end at 73, inside the right border at 77.
  auto word = [&](int row, const std::string& text, int upper_item, int normal_item) {
    const int upper_entry = FieldIndexOf(Menu::kToggles, upper_item);
    const int normal_entry = FieldIndexOf(Menu::kToggles, normal_item);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool upper = text[i] >= 65 && text[i] <= 95;
      const int colour = ChatColour(config[upper ? upper_entry : normal_entry]);
      // A colour only a hand-edited file can hold shows in grey, as its square does.
      console.PrintAt(row, preview.left + 3 + static_cast<int>(i), colour > 0 ? colour : kGrey, kBlack,
                      text.substr(i, 1));
    }
  };
  // These are rows 10 and 12, either side of the dividing line on row 11; other rows would
  // overwrite the frame.
  word(preview.top + 1, "SysOp-Window", kSysOpUpperColour, kSysOpColour);
  word(preview.bottom - 1, "User-Window", kUserUpperColour, kUserColour);
}

void DimReceiverItems(DosConsole& console, const ConfigTable& config) {
  DrawReceiverItems(console, config, role::kDimmed, role::kDimmed);
  SetColours(console, role::kDimmed);
}

// Drawing the items sets the value colour for the blank, so the label colour is set again at the
// end for whatever is written next without a colour of its own.
void ShowReceiverItems(DosConsole& console, const ConfigTable& config) {
  DrawReceiverItems(console, config, role::kLabel, role::kValue);
  SetColours(console, role::kLabel);
}

}  // namespace tw
