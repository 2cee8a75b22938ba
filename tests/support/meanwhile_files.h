// The real file system, with another editor at work when a save begins: what
// the test gives it happens just before each save in turn holds the directory.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "support/faulty_file_system.h"

namespace tw::test {

class MeanwhileFiles : public FaultyFileSystem {
 public:
  // What the other editor does before each save, one after the other.
  std::deque<std::function<void()>> before_saves;

  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    if (!before_saves.empty()) {
      const std::function<void()> act = std::move(before_saves.front());
      before_saves.pop_front();
      act();
    }
    return FaultyFileSystem::HoldSaveDirectory(directory);
  }
};

}  // namespace tw::test
