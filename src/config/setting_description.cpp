#include "config/setting_description.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/setting_text.h"

namespace tw {

namespace {

std::string Text(std::string_view text) { return std::string(text); }

std::string Place(const FieldInfo& field) {
  if (field.menu == Menu::kNone) return "not in the menus";
  std::string place = Text(MenuName(field.menu)) + " menu, ";
  if (field.slot > 0) {
    // The user lists are a tool of the General menu, one slot a setting.
    return place + Text(kGeneralItems[field.item - 1].label) + " (item " + std::to_string(field.item) +
           "), slot " + std::to_string(field.slot);
  }
  return place + "item " + std::to_string(field.item);
}

std::string Help(const FieldInfo& field) {
  // The General menu's tools stand for the fields they edit.
  if (field.menu == Menu::kGeneral && field.help.empty()) return Text(kGeneralItems[field.item - 1].help);
  return Text(field.help);
}

std::string KindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::kText: return "text";
    case SettingKind::kPath: return "path";
    case SettingKind::kName: return "name";
    case SettingKind::kNumber: return "number";
    case SettingKind::kSwitch: return "switch";
    case SettingKind::kColour: return "colour";
    case SettingKind::kHours: return "hours";
    case SettingKind::kAddress: return "address";
    case SettingKind::kUserList: return "user list";
    case SettingKind::kPassword: return "password";
  }
  return "text";
}

std::string Bound(double bound) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", bound);
  return text;
}

constexpr const char* kMisreadNumber =
    "a negative number, a number with a sign, a fraction, or text after the number (5x): "
    "the door may read it otherwise than meant";
constexpr const char* kMissingDirectory = "a directory that does not exist";

// The rule's parts in words, from the rule's own data.
void DescribeRule(const FieldInfo& field, SettingDescription& out) {
  const Rule& rule = field.rule;
  const std::string first = Text(rule.first);
  const std::string second = Text(rule.second);
  switch (rule.kind) {
    case RuleKind::kNotEdited:
      out.form = "any text";
      out.stored = "as the file holds it: the menus do not edit it";
      break;
    case RuleKind::kText:
      out.form = "any text";
      out.stored = "as typed";
      break;
    case RuleKind::kUpperCase:
      out.form = "any text";
      out.stored = "in upper case (the letters a to z)";
      break;
    case RuleKind::kSwitch:
      out.form = first + " or " + second;
      out.words = out.form;
      if (field.shown == ValueForm::kNoYes) {
        out.words += " (the menu shows " + Text(kShownNo) + " and " + Text(kShownYes) + ")";
        out.form += ", or " + Text(kShownNo) + " and " + Text(kShownYes) + " as the menu shows them";
      }
      out.stored = "in capitals, whatever the letter case given";
      out.replaced = "any other text becomes " + first;
      break;
    case RuleKind::kColour:
      out.form =
          "a colour from 1 to 15: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, "
          "8 dark grey, 9 light blue, 10 light green, 11 light cyan, 12 light red, 13 light magenta, "
          "14 yellow, 15 white";
      out.stored = "as its number; Enter in the menu steps to the next colour, from 15 back to 1";
      out.replaced = "any other text becomes 1";
      out.warned = kMisreadNumber;
      break;
    case RuleKind::kNumber: {
      const bool bounded = !std::isinf(rule.upper_bound);
      out.form = bounded ? "a number from 1 to " + Bound(rule.upper_bound) : "a number other than 0";
      out.stored = "as typed";
      out.replaced = "0, a text that does not begin with a number" +
                     (bounded ? ", and a number above " + Bound(rule.upper_bound) : std::string()) +
                     " become " + first;
      if (!NumberStands(first, rule.upper_bound)) out.replaced += " (and " + first + " stands)";
      out.warned = kMisreadNumber;
      break;
    }
    case RuleKind::kPageTimes:
      out.form = "hours as HH:MM-HH:MM, from and to, e.g. 15:00-22:00";
      out.stored = "as typed";
      out.replaced =
          "a text whose first colon is not its 3rd character, or whose first hyphen is not its 6th, "
          "becomes " +
          first;
      out.warned =
          "other digits than hours 00-23 and minutes 00-59: the door may read them otherwise than meant";
      break;
    case RuleKind::kDoorSys:
      out.form = "the path of the file DOOR.SYS";
      out.stored = "in upper case; a path that does not name DOOR.SYS gets \\DOOR.SYS appended";
      break;
    case RuleKind::kExitinfo:
      out.form = "a directory with its drive";
      out.stored = "in upper case, ending in a backslash; a trailing EXITINFO.BBS is cut off";
      out.replaced = "a path without a drive (no colon) becomes " + first;
      break;
    case RuleKind::kLogDirectory:
      out.form = "a directory";
      out.stored = "in upper case, without a trailing backslash";
      out.replaced = "a path that names a .LOG file becomes " + first;
      out.warned = kMissingDirectory;
      break;
    case RuleKind::kDirectory:
      out.form = "a directory";
      out.stored = "in upper case";
      out.warned = kMissingDirectory;
      break;
    case RuleKind::kNetMailDirectory:
      out.form = "a directory";
      out.stored = "in upper case, ending in a backslash";
      out.warned = kMissingDirectory;
      break;
    case RuleKind::kAddress:
      out.form = "a netmail address zone:net/node.point, e.g. 2:240/100.0";
      out.stored = "as typed; an address without its point gets .0";
      out.replaced = "an address without a colon or without a slash becomes " + first;
      out.warned = "parts that are not numbers: the door may read them otherwise than meant";
      break;
    case RuleKind::kUserName:
      out.form = "a user's name, or " + first + " for a free slot";
      out.stored =
          "as typed; in the menus, the slot's own name typed again (in any letter case) or an emptied "
          "field frees the slot";
      break;
  }
}

}  // namespace

SettingDescription DescribeSetting(const FieldInfo& field) {
  SettingDescription description;
  description.key = Text(field.key);
  description.line = field.index;
  description.place = Place(field);
  description.label = Text(field.label);
  description.help = Help(field);
  description.use = Text(field.use);
  description.kind = KindName(field.kind);
  description.width = field.limit;
  DescribeRule(field, description);
  description.default_value = Text(field.default_value);
  return description;
}

std::string ShownValue(const std::string& value) {
  if (value.empty()) return "(empty)";
  std::string shown;
  for (const char c : value) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      shown += "<code " + std::to_string(code) + ">";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string DescriptionLine(std::string_view name, std::string_view text) {
  std::string line = "  " + std::string(name) + ":";
  line.resize(std::max<std::size_t>(line.size() + 1, 12), ' ');
  return line + std::string(text);
}

std::vector<std::string> DescriptionLines(const SettingDescription& description) {
  std::vector<std::string> lines;
  lines.push_back(description.key + " (line " + std::to_string(description.line) + " of TWINTALK.CFG)");
  const auto add = [&lines](const char* name, const std::string& text) {
    if (!text.empty()) lines.push_back(DescriptionLine(name, text));
  };
  add("Menu", description.label.empty() ? description.place : description.place + ": " + description.label);
  add("Help", description.help);
  add("Door", description.use);
  std::string kind = description.kind;
  if (description.width > 0) kind += ", at most " + std::to_string(description.width) + " characters";
  add("Kind", kind);
  add("Takes", description.form);
  add("Stored", description.stored);
  add("Replaced", description.replaced.empty() ? "" : description.replaced + " (--set refuses it)");
  add("Warns", description.warned.empty() ? "" : description.warned + " (stored, with a warning)");
  add("Words", description.words);
  add("Default", ShownValue(description.default_value));
  return lines;
}

}  // namespace tw
