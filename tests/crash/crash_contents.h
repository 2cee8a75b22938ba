// The two contents the crash test saves in turn: they differ in every line
// and in length, so any mix of the two is seen.
#pragma once

#include <string>

namespace tw::test {

inline std::string CrashContentA() {
  std::string content;
  for (int line = 1; line <= 100; ++line) content += "a" + std::to_string(line) + "\r\n";
  return content;
}

inline std::string CrashContentB() {
  std::string content;
  for (int line = 1; line <= 100; ++line) {
    content += "Bee line " + std::to_string(line) + std::string(40, '=') + "\r\n";
  }
  return content;
}

}  // namespace tw::test
