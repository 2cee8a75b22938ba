// The y/n question every dialog asks: only Y or N in either case answers it;
// every other key, a click or a turn of the wheel is passed by, and the keys
// after the answer stay for whatever comes next.
#include "ui/modal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_machine.h"

namespace tw::test {
namespace {

TEST(AwaitYes, OnlyYOrNAnswers) {
  struct Case {
    const char* name;
    std::vector<Event> keys;
    bool yes;
  };
  const Case cases[] = {
      {"y", {"y"}, true},
      {"Y", {"Y"}, true},
      {"n", {"n"}, false},
      {"N", {"N"}, false},
      {"OtherKeysFirst", {"x", "\r", key::kEsc, key::kUp, key::Function(1), "j", "Y"}, true},
      {"TheMouseIsNoAnswer", {mouse::Click(23, 18), mouse::WheelDown(), "n"}, false},
  };
  for (const Case& c : cases) {
    HeadlessMachine machine;
    for (const Event& k : c.keys) machine.Type(k);
    machine.Type("after");
    EXPECT_EQ(AwaitYes(machine), c.yes) << c.name;
    EXPECT_EQ(machine.GetKey(), "after") << c.name;
  }
}

TEST(AwaitYes, WaitsWhileNoAnswerCame) {
  HeadlessMachine machine;
  machine.Type("x").Type(key::kEnter);
  EXPECT_THROW(AwaitYes(machine), ScriptEnded);
}

}  // namespace
}  // namespace tw::test
