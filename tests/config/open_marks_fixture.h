// A directory of open marks beside TWINTALK.CFG, and processes made up for
// them: which ids run and when each started.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "config/open_marks.h"
#include "support/config_dir.h"

namespace tw::test {

class OpenMarksTest : public ::testing::Test {
 protected:
  Processes WithRunning(std::set<int> running) {
    return {100, [running](int id) { return running.count(id) > 0; }, nullptr};
  }
  // Processes that started at the given times (our own, 100, at 5000).
  Processes WithStarts(std::map<int, std::uint64_t> starts) {
    starts[100] = 5000;
    return {100, [starts](int id) { return starts.count(id) > 0; },
            [starts](int id) -> std::optional<std::uint64_t> {
              const auto found = starts.find(id);
              if (found == starts.end()) return std::nullopt;
              return found->second;
            }};
  }
  bool Marked(const std::string& name) const { return std::filesystem::exists(dir.path() + "/" + name); }
  void Mark(const std::string& name) { std::ofstream(dir.path() + "/" + name) << ""; }

  ConfigDir dir;
};

}  // namespace tw::test
