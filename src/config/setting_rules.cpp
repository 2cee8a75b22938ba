#include "config/setting_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/config_table.h"
#include "config/setting_text.h"

namespace tw {

namespace {

using Verdict = RuleResult::Verdict;

bool EndsWithBackslash(std::string_view value) { return !value.empty() && value.back() == '\\'; }

bool Contains(std::string_view value, std::string_view text) {
  return ToUpper(value).find(text) != std::string::npos;
}

RuleResult Replaced(std::string_view replacement) { return {std::string(replacement), Verdict::kReplaced}; }

// The result against what the SysOp gave: the same text stands, another one
// was converted.
RuleResult Kept(std::string value, std::string_view given) {
  const Verdict verdict = value == given ? Verdict::kStands : Verdict::kConverted;
  return {std::move(value), verdict};
}

// The door finds the hours by the first colon and the first hyphen.
bool PageTimesStand(std::string_view text) { return text.find(':') == 2 && text.find('-') == 5; }

// The path rules: upper case, then each brings the path into the form the
// door reads. The directories are looked up in the end, even a replaced one.
RuleResult PathRule(const Rule& rule, std::string_view stored, std::string_view typed,
                    const DirectoryLookup& directory_exists) {
  std::string result(typed);
  if (rule.kind == RuleKind::kNetMailDirectory && !result.empty() && !EndsWithBackslash(result)) {
    result += '\\';
  }
  const std::string given(typed.empty() ? stored : typed);
  std::string value = result.empty() ? std::string(stored) : ToUpper(result);
  bool replaced = false;
  switch (rule.kind) {
    case RuleKind::kDoorSys:
      if (!Contains(value, "DOOR.SYS")) value += EndsWithBackslash(value) ? "DOOR.SYS" : "\\DOOR.SYS";
      break;
    case RuleKind::kExitinfo: {
      // The file itself was given: keep its directory, backslash included.
      // (Cut after the name's backslash, so C:\RA\EXITINFO.BBS\ gives C:\RA\ too.)
      const std::size_t file = ToUpper(value).rfind("\\EXITINFO.BBS");
      if (file != std::string::npos) value.erase(file + 1);
      if (!EndsWithBackslash(value)) value += '\\';
      replaced = value.find(':') == std::string::npos;
      break;
    }
    case RuleKind::kLogDirectory:
      // The door names its log file itself; it wants the directory.
      replaced = Contains(value, ".LOG");
      if (EndsWithBackslash(value)) value.pop_back();
      break;
    default: break;
  }
  RuleResult outcome = replaced ? Replaced(rule.first) : Kept(std::move(value), given);
  const bool directory = rule.kind == RuleKind::kLogDirectory || rule.kind == RuleKind::kDirectory ||
                         rule.kind == RuleKind::kNetMailDirectory;
  outcome.directory_missing = directory && directory_exists && !directory_exists(outcome.value);
  return outcome;
}

// zone:net/node.point. The zone and the net/node part are looked for in what
// was typed, so a field without them, also an emptied one, is unusable.
RuleResult AddressRule(const Rule& rule, std::string_view typed) {
  if (typed.find('/') == std::string::npos || typed.find(':') == std::string::npos) {
    return Replaced(rule.first);
  }
  std::string address(typed);
  if (address.find('.') == std::string::npos) address += ".0";
  if (address.back() == '.') address += "0";
  return Kept(std::move(address), typed);
}

}  // namespace

RuleResult ApplyRule(const FieldInfo& field, std::string_view stored, std::string_view typed,
                     const DirectoryLookup& directory_exists) {
  const Rule& rule = field.rule;
  const std::string given(typed.empty() ? stored : typed);
  switch (rule.kind) {
    case RuleKind::kNotEdited:
    case RuleKind::kText: return Kept(given, given);
    case RuleKind::kUpperCase:
      // An emptied field keeps the setting exactly as it was.
      if (typed.empty()) return Kept(given, given);
      return Kept(ToUpper(given), given);
    case RuleKind::kSwitch: {
      const std::string upper = ToUpper(given);
      if (upper == rule.first || upper == rule.second) return Kept(upper, given);
      return Replaced(rule.first);
    }
    case RuleKind::kColour:
      if (ChatColour(given) > 0) return Kept(given, given);
      return Replaced("1");
    case RuleKind::kNumber:
      if (NumberStands(given, rule.upper_bound)) return Kept(given, given);
      return Replaced(rule.first);
    case RuleKind::kPageTimes:
      if (PageTimesStand(given)) return Kept(given, given);
      return Replaced(rule.first);
    case RuleKind::kDoorSys:
    case RuleKind::kExitinfo:
    case RuleKind::kLogDirectory:
    case RuleKind::kDirectory:
    case RuleKind::kNetMailDirectory: return PathRule(rule, stored, typed, directory_exists);
    case RuleKind::kAddress: return AddressRule(rule, typed);
    case RuleKind::kUserName:
      // Leaving the slot unchanged (the same name in any letter case) or
      // emptying it frees the slot.
      if (typed.empty() || SameIgnoringCase(typed, stored)) {
        return Kept(std::string(rule.first), stored);
      }
      return Kept(std::string(typed), typed);
  }
  return Kept(given, given);
}

bool BellRings(const FieldInfo& field, const RuleResult& result) {
  return result.replaced() && field.rule.kind != RuleKind::kAddress;
}

std::string WhyReplaced(const FieldInfo& field, std::string_view given) {
  const Rule& rule = field.rule;
  switch (rule.kind) {
    case RuleKind::kNumber: {
      if (NumericReading(given) == 0) return "0 or no number";
      char bound[32];
      std::snprintf(bound, sizeof bound, "%.0f", rule.upper_bound);
      return std::string("above ") + bound;
    }
    case RuleKind::kPageTimes: return "not in the form XX:XX-XX:XX";
    case RuleKind::kExitinfo: return "no drive";
    case RuleKind::kLogDirectory: return "a .LOG file, not its directory";
    case RuleKind::kAddress: return "no zone:net/node";
    case RuleKind::kColour: return "not a colour from 1 to 15";
    case RuleKind::kSwitch: return "neither " + std::string(rule.first) + " nor " + std::string(rule.second);
    default: return "not allowed";
  }
}

bool CompletesTypedText(const FieldInfo& field, std::string_view value) {
  const std::size_t limit = static_cast<std::size_t>(field.limit);
  for (std::size_t length = std::min(limit, value.size()); length > 0; --length) {
    const RuleResult result = ApplyRule(field, {}, value.substr(0, length));
    if (!result.replaced() && result.value == value) return true;
  }
  return false;
}

ValueAdmission AdmitValue(const FieldInfo& field, std::string_view stored, std::string_view given,
                          const DirectoryLookup& directory_exists) {
  using Refusal = ValueAdmission::Refusal;
  if (given.find_first_of(kCodesNoValueHolds) != std::string_view::npos)
    return {Refusal::kCodeNotCarried, {}};
  const RuleKind kind = field.rule.kind;
  if (given == stored || (kind == RuleKind::kUserName && SameIgnoringCase(given, stored)) ||
      kind == RuleKind::kNotEdited) {
    return {Refusal::kNone, Kept(std::string(given), given)};
  }
  if (given.empty() && kind != RuleKind::kUserName) return {Refusal::kEmpty, {}};
  // The words the menu shows for N and Y stand for them.
  if (field.shown == ValueForm::kNoYes) {
    if (SameIgnoringCase(given, kShownNo)) return {Refusal::kNone, Kept("N", given)};
    if (SameIgnoringCase(given, kShownYes)) return {Refusal::kNone, Kept("Y", given)};
  }
  if (field.limit > 0 && given.size() > static_cast<std::size_t>(field.limit) &&
      !CompletesTypedText(field, given)) {
    return {Refusal::kTooLong, {}};
  }
  RuleResult result = ApplyRule(field, stored, given, directory_exists);
  if (result.refuses(given)) return {Refusal::kAgainstRule, {}};
  return {Refusal::kNone, std::move(result)};
}

std::string FlipSwitch(const Rule& rule, std::string_view stored) {
  return std::string(ToUpper(stored) == rule.first ? rule.second : rule.first);
}

int NextChatColour(std::string_view stored) {
  const double reading = NumericReading(stored);
  if (reading >= 0 && reading <= 14 && reading == std::floor(reading)) {
    return static_cast<int>(reading) + 1;
  }
  return 1;
}

}  // namespace tw
