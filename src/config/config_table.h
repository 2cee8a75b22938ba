// The settings in memory: 102 strings indexed from 1, one per line of
// TWINTALK.CFG (entries 101 and 102 are never loaded or saved).
//
// Copies of a table share their entries' text until an entry is set anew, so
// keeping the table as loaded beside the one being edited costs no second
// copy of a line of many megabytes.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

// Code 26 ends the file for the door, whatever follows it.
inline constexpr char kEndOfFileCode = '\x1a';

// The codes the file cannot carry in a value: NUL is dropped when the file is
// read, LF and CR end or join its lines, code 26 ends it. No value typed in
// the menus or given to --set holds one.
inline constexpr std::string_view kCodesNoValueHolds{"\0\n\r\x1a", 4};
constexpr bool FileCarries(char code) { return kCodesNoValueHolds.find(code) == std::string_view::npos; }

class ConfigTable {
 public:
  static constexpr int kEntries = 102;
  static constexpr int kFileLines = 100;

  // The text stays valid until the entry is set again.
  const std::string& operator[](int index) const {
    const std::shared_ptr<const std::string>& entry = entries_.at(Slot(index));
    return entry ? *entry : Empty();
  }
  // Setting the text an entry holds already keeps it shared.
  void Set(int index, std::string text) {
    std::shared_ptr<const std::string>& entry = entries_.at(Slot(index));
    if (text == (*this)[index]) return;
    entry = std::make_shared<const std::string>(std::move(text));
  }
  // The entry takes the text `source` holds at the same index, shared.
  void SetShared(int index, const ConfigTable& source) {
    entries_.at(Slot(index)) = source.entries_.at(Slot(index));
  }

  friend bool operator==(const ConfigTable& a, const ConfigTable& b) {
    for (std::size_t i = 0; i < a.entries_.size(); ++i) {
      if (a.entries_[i] == b.entries_[i]) continue;  // shared, or both never set
      const int index = static_cast<int>(i) + 1;
      if (a[index] != b[index]) return false;
    }
    return true;
  }

 private:
  static std::size_t Slot(int index) {
    if (index < 1 || index > kEntries) throw std::out_of_range("ConfigTable index");
    return static_cast<std::size_t>(index - 1);
  }
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::array<std::shared_ptr<const std::string>, kEntries> entries_{};
};

}  // namespace tw
