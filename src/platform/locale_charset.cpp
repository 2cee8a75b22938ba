#include "platform/locale_charset.h"

#include <string_view>

namespace tw {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "en_US.UTF-8", "C.utf8", "de_DE.UTF-8@euro": the part after the dot, up
// to a modifier, is "utf-8" or "utf8" in any case.
bool CodesetIsUtf8(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string folded;
  for (const char c : codeset) {
    if (c != '-') folded += Lower(c);
  }
  return folded == "utf8";
}

}  // namespace

bool LocaleNamesUtf8(const EnvironmentLookup& environment) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = environment(name);
    if (value != nullptr && *value != '\0') return CodesetIsUtf8(value);
  }
  return false;
}

}  // namespace tw
