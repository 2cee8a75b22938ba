// Keys the menu tests type, built from the few patterns they all use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace tw::test {

// The same key count times.
inline std::vector<std::string> Times(int count, const std::string& k) {
  return std::vector<std::string>(static_cast<std::size_t>(count), k);
}

// One script of keys followed by another.
inline std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Erases a stored text of the given length, types the new one and presses Enter.
inline std::vector<std::string> Retype(std::size_t erase, const std::string& typed) {
  std::vector<std::string> keys(erase, key::kBackspace);
  for (char c : typed) keys.emplace_back(1, c);
  keys.push_back(key::kEnter);
  return keys;
}

}  // namespace tw::test
