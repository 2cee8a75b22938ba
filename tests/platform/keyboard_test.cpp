// What the keyboard hands a screen: the menus and the user lists wait for an
// event and get the mouse as it came; every other screen waits for a key and
// never sees a click or a turn of the wheel.
#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/event.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

TEST(KeyboardTest, GetKeyPassesTheMouseByAndGetEventGivesIt) {
  HeadlessMachine machine;
  machine.Burst({mouse::Click(3, 4), mouse::WheelUp(), "a", mouse::WheelDown(9, 70), key::kEnter, "b"});
  EXPECT_EQ(machine.GetKey(), "a");
  const Event wheel = machine.GetEvent();
  ASSERT_NE(wheel.mouse(), nullptr);
  EXPECT_EQ(*wheel.mouse(), (MouseEvent{MouseEvent::Kind::kWheelDown, 9, 70}));
  EXPECT_TRUE(wheel.IsWheelDown());
  EXPECT_FALSE(wheel.IsClick() || wheel.IsWheelUp());
  EXPECT_EQ(wheel.key(), "");
  const Event enter = machine.GetEvent();
  EXPECT_EQ(enter.mouse(), nullptr);
  EXPECT_EQ(enter.key(), key::kEnter);
  EXPECT_EQ(machine.GetKey(), "b");
}

// A terminal names cells 1-255; whatever a back end works out beyond that is
// taken as the nearest edge, never as a cell that is not there.
TEST(KeyboardTest, MouseEventsStayOnCellsATerminalCanName) {
  struct Case {
    int row, column;
    MouseEvent expected;
  };
  const Case cases[] = {
      {25, 80, {MouseEvent::Kind::kClick, 25, 80}},
      {0, -3, {MouseEvent::Kind::kClick, 1, 1}},
      {300, 1000, {MouseEvent::Kind::kClick, 255, 255}},
  };
  for (const Case& c : cases) {
    const Event click = mouse::Click(c.row, c.column);
    ASSERT_NE(click.mouse(), nullptr);
    EXPECT_EQ(*click.mouse(), c.expected) << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace tw::test
