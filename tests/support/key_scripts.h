// Keys the menu tests type, built from the few patterns they all use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace tw::test {

// The same key (or mouse event) count times.
template <typename Key>
std::vector<Key> Times(int count, const Key& k) {
  return std::vector<Key>(static_cast<std::size_t>(count), k);
}

// One script of keys followed by another.
template <typename Key>
std::vector<Key> Then(std::vector<Key> keys, const std::vector<Key>& more) {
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
