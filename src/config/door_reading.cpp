/*
 * Spots values that a field's rule keeps but that the door may read differently, and words a
 * warning for them. DoorMisreading picks a check by the field's rule kind; each check returns an
 * empty string for a value that reads as it looks, otherwise a sentence quoting the value. Nothing
 * here changes or refuses a value.
 */
#include "config/door_reading.h"

#include <cstdio>

#include "config/setting_text.h"
#include "platform/safe_text.h"

namespace tw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kMayMisread = "; the door may read it otherwise than meant";

// The number as the numeric reading gives it, for "the door reads 1 from 1x".
std::string Reading(std::string_view text) {
  char number[64];
  std::snprintf(number, sizeof number, "%g", NumericReading(text));
  return number;
}

// The order of the tests matters: signs are caught before the digits are skipped, and a point
// makes a fraction only with a digit after it, so 1.5 is a fraction while 1.x is told as the
// number read from it.
std::string NumberMisreading(std::string_view value) {
  std::size_t at = value.find_first_not_of(' ');
  if (at == std::string_view::npos) return {};
  const std::string quoted = Quoted(value);
  if (value[at] == '-') return quoted + " is a negative number" + std::string(kMayMisread);
  if (value[at] == '+') return quoted + " is a number with a sign" + std::string(kMayMisread);
  while (at < value.size() && IsDigit(value[at])) ++at;
  if (at == value.size()) return {};
  if (value[at] == '.' && at + 1 < value.size() && IsDigit(value[at + 1])) {
    return quoted + " is a fraction" + std::string(kMayMisread);
  }
  return "the door reads " + Reading(value) + " from " + quoted;
}

// Two digits from 00 to `most` at `at`.
bool TwoDigitsUpTo(std::string_view text, std::size_t at, int most) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return false;
  return (text[at] - '0') * 10 + (text[at + 1] - '0') <= most;
}

std::string HoursMisreading(std::string_view value) {
  // The length must be tested first: the positions after it, up to 10, are read without bounds
  // checks.
  const bool times = value.size() == 11 && value[2] == ':' && value[5] == '-' && value[8] == ':' &&
                     TwoDigitsUpTo(value, 0, 23) && TwoDigitsUpTo(value, 3, 59) &&
                     TwoDigitsUpTo(value, 6, 23) && TwoDigitsUpTo(value, 9, 59);
  if (times) return {};
  return Quoted(value) + " is not two times of day HH:MM-HH:MM (hours 00-23, minutes 00-59)" +
         std::string(kMayMisread);
}

// zone:net/node.point, each part one or more digits.
std::string AddressMisreading(std::string_view value) {
  std::size_t at = 0;
  for (const char separator : std::string_view(":/.")) {
    const std::size_t start = at;
    while (at < value.size() && IsDigit(value[at])) ++at;
    // npos marks failure. For 2:240/5.1 each pass skips one number and its separator, leaving only
    // the point number to check.
    if (at == start || at == value.size() || value[at] != separator) at = std::string_view::npos;
    if (at == std::string_view::npos) break;
    ++at;
  }
  if (at != std::string_view::npos) {
    const std::size_t point = at;
    while (at < value.size() && IsDigit(value[at])) ++at;
    if (at > point && at == value.size()) return {};
  }
  return "the parts of " + Quoted(value) + " are not all numbers (zone:net/node.point)" +
         std::string(kMayMisread);
}

}  // namespace

std::string DoorMisreading(const FieldInfo& field, std::string_view value) {
  switch (field.rule.kind) {
    case RuleKind::kNumber:
    case RuleKind::kColour: return NumberMisreading(value);
    case RuleKind::kPageTimes: return HoursMisreading(value);
    case RuleKind::kAddress: return AddressMisreading(value);
    // Other rule kinds have no check here, so they never give a warning.
    default: return {};
  }
}

}  // namespace tw
