// The settings in memory: 102 strings indexed from 1, one per line of
// TWINTALK.CFG (entries 101 and 102 are never loaded or saved).
#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace tw {

class ConfigTable {
 public:
  static constexpr int kEntries = 102;
  static constexpr int kFileLines = 100;

  std::string& operator[](int index) { return entries_.at(Slot(index)); }
  const std::string& operator[](int index) const { return entries_.at(Slot(index)); }
  friend bool operator==(const ConfigTable&, const ConfigTable&) = default;

 private:
  static std::size_t Slot(int index) {
    if (index < 1 || index > kEntries) throw std::out_of_range("ConfigTable index");
    return static_cast<std::size_t>(index - 1);
  }
  std::array<std::string, kEntries> entries_{};
};

}  // namespace tw
