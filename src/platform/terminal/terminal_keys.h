// The terminal's own key strings from its terminfo entry, added on top of the
// decoder's built-in tables so that the keys of any terminal type work.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace tw::terminal {

struct TerminfoKey {
  const char* capability;  // terminfo name, e.g. "kcuu1"
  std::string key;         // the PC key string it gives
};

// Every terminfo key capability the program has a PC key for.
const std::vector<TerminfoKey>& TerminfoKeys();

// Looks a string capability up; empty when the terminal lacks it.
using CapabilityLookup = std::function<std::optional<std::string>(const char* capability)>;

// Adds each of the terminal's key strings that is an escape sequence (single
// bytes such as DEL are the decoder's own business).
void AddTerminfoKeys(KeyDecoder& decoder, const CapabilityLookup& lookup);

// The escape delay in seconds: ESCDELAY in milliseconds when it is a number
// (0 to 10000), else 50 ms.
double EscapeDelaySeconds(const char* escdelay);

}  // namespace tw::terminal
