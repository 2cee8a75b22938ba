/*
 * Pairs terminfo key capabilities with PC key strings, and teaches the decoder the byte sequences
 * this terminal sends for them. The table is walked once per call, with the caller's lookup
 * supplying the bytes. The escape delay is parsed separately from its text setting.
 */
#include "platform/terminal/terminal_keys.h"

#include <charconv>
#include <cstring>

#include "platform/devices.h"

namespace tw::terminal {

// Built on the first call and kept until exit. Two capabilities may give the same key, as khome
// and ka1 do.
const std::vector<TerminfoKey>& TerminfoKeys() {
  static const std::vector<TerminfoKey> keys = {
      {"kcuu1", key::kUp},
      {"kcud1", key::kDown},
      {"kcub1", key::kLeft},
      {"kcuf1", key::kRight},
      {"khome", key::kHome},
      {"kend", key::kEnd},
      {"kpp", key::kPageUp},
      {"knp", key::kPageDown},
      {"kich1", key::kInsert},
      {"kdch1", key::kDelete},
      {"kcbt", key::Extended(0x0F)},  // Shift-Tab
      {"kent", key::kEnter},          // keypad Enter
      // The keypad's corners with Num Lock off.
      {"ka1", key::kHome},
      {"ka3", key::kPageUp},
      {"kc1", key::kEnd},
      {"kc3", key::kPageDown},
      {"kf1", key::Function(1)},
      {"kf2", key::Function(2)},
      {"kf3", key::Function(3)},
      {"kf4", key::Function(4)},
      {"kf5", key::Function(5)},
      {"kf6", key::Function(6)},
      {"kf7", key::Function(7)},
      {"kf8", key::Function(8)},
      {"kf9", key::Function(9)},
      {"kf10", key::Function(10)},
      {"kf11", key::Function(11)},
      {"kf12", key::Function(12)},
  };
  return keys;
}

void AddTerminfoKeys(KeyDecoder& decoder, const CapabilityLookup& lookup) {
  for (const TerminfoKey& entry : TerminfoKeys()) {
    const std::optional<std::string> bytes = lookup(entry.capability);
    // At least two bytes, so a bare Esc is never registered as a whole key sequence.
    if (bytes && bytes->size() >= 2 && (*bytes)[0] == '\x1b') decoder.AddSequence(*bytes, entry.key);
  }
}

double EscapeDelaySeconds(const char* escdelay) {
  constexpr double kDefault = 0.05;
  if (escdelay == nullptr) return kDefault;
  const char* end = escdelay + std::strlen(escdelay);
  int milliseconds = -1;
  const auto [rest, error] = std::from_chars(escdelay, end, milliseconds);
  // The number must fill the whole text: "25" gives 0.025, while "25ms" stops early at the "m" and
  // "20000" is out of range, so both give 0.05.
  if (error != std::errc() || rest != end || rest == escdelay || milliseconds < 0 || milliseconds > 10000) {
    return kDefault;
  }
  return milliseconds / 1000.0;
}

}  // namespace tw::terminal
