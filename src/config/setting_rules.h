// The rule of every setting as a pure function: given what is stored and what
// was typed over it, what the setting becomes and why. The menus, and anything
// else that changes a setting, apply exactly these.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "config/field_table.h"

namespace tw {

struct RuleResult {
  enum class Verdict {
    kStands,     // the text is kept as it is
    kConverted,  // brought into the form the door reads (upper case, a completed path)
    kReplaced,   // the text cannot be used: the rule's replacement stands instead
  };
  std::string value;
  Verdict verdict = Verdict::kStands;
  // A directory setting that names no existing directory: it stands, with a
  // warning (asked only when a lookup is given).
  bool directory_missing = false;

  bool replaced() const { return verdict == Verdict::kReplaced; }
  // Replaced by another text: `given` cannot be kept. A text that is its own
  // replacement (a minimum of 0) stays what it was, though the menus ring.
  bool refuses(std::string_view given) const { return replaced() && value != given; }
};

// Whether a DOS directory path names an existing directory; only the
// directory rules ask.
using DirectoryLookup = std::function<bool(const std::string& dos_path)>;

// What `field` holds once `typed` was entered over `stored`. An empty `typed`
// is an emptied field: most settings then keep what was stored. Cancelling
// hands the stored text back as typed, so a rule also catches a bad value that
// came from the file. Switches and colours are not typed in the menus; a text
// given for them stands when it is one of their values.
RuleResult ApplyRule(const FieldInfo& field, std::string_view stored, std::string_view typed,
                     const DirectoryLookup& directory_exists = nullptr);

// Whether the menus ring the bell over what a typed value became: the rule
// replaced it (an address without its zone becomes 0:0/0.0 quietly).
bool BellRings(const FieldInfo& field, const RuleResult& result);

// Why the rule replaced `given`, in a few words ("above 23"), for a face that
// says so instead of ringing.
std::string WhyReplaced(const FieldInfo& field, std::string_view given);

// Whether `value`, longer than the line editor takes for `field`, is what
// the rule makes of a text typed there (a path completed with its file name
// or backslash, an address given its point): what the menus stored may be
// given back as it stands.
bool CompletesTypedText(const FieldInfo& field, std::string_view value);

// A value given whole for a setting, as a script gives it, and whether it may
// stand: it cannot hold a code the file cannot carry (as the line editor
// takes none), it may be no longer than the line editor takes unless it is
// what the menus make of a shorter text, and its rule must not replace it.
// The value stored already stands as it is; a switch the menu shows as NO
// and YES takes these words too, for N and Y. A user name given again in other
// letters keeps that spelling (retyping frees a slot only in the menus), and
// the lines the menus never edit take whatever is given, also nothing.
struct ValueAdmission {
  enum class Refusal {
    kNone,
    kCodeNotCarried,  // a line end, code 26 or NUL
    kEmpty,           // the setting needs a value
    kTooLong,         // more than field.limit characters
    kAgainstRule,     // the rule would replace it
  };
  Refusal refusal = Refusal::kNone;
  RuleResult result;  // what the setting then holds (kNone only)

  bool stands() const { return refusal == Refusal::kNone; }
};
ValueAdmission AdmitValue(const FieldInfo& field, std::string_view stored, std::string_view given,
                          const DirectoryLookup& directory_exists = nullptr);

// The other word of a switch (the first one for a word that is neither).
std::string FlipSwitch(const Rule& rule, std::string_view stored);

// The colour after the stored one in the cycle 1, 2 ... 15, 1. Anything that
// is not a whole number from 0 to 14 starts the cycle again at 1, so black is
// never produced.
int NextChatColour(std::string_view stored);

}  // namespace tw
