/*
 * Checks how a frequency in hertz and a length in seconds are packed into one number, with
 * milliseconds in the high 16 bits and the timer divisor in the low 16. What cannot be played
 * gives no value, and a descriptor that is not a console gives an unavailable speaker.
 */
#include "platform/terminal/linux_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "platform/devices.h"

namespace tw::terminal {
namespace {

TEST(ConsoleToneTest, LengthAndTimerDivisor) {
  EXPECT_EQ(ConsoleToneArgument(1000, 0.1), (100ul << 16) | 1193);
  // One tone of the chirp: 0.05 timer ticks, about 2.7 ms.
  EXPECT_EQ(ConsoleToneArgument(500, 0.05 * kTimerTick), (3ul << 16) | 2386);
  // 1193180 / 19 is 62798.9, so the divisor is cut off, not rounded.
  EXPECT_EQ(ConsoleToneArgument(19, 1.0), (1000ul << 16) | 62798);
  EXPECT_EQ(ConsoleToneArgument(440, 100.0), (0xFFFFul << 16) | 2711) << "length clamped";
}

TEST(ConsoleToneTest, LengthRoundsToTheNearestMillisecond) {
  EXPECT_EQ(ConsoleToneArgument(1000, 0.0005), (1ul << 16) | 1193) << "half a millisecond rounds up";
  EXPECT_EQ(ConsoleToneArgument(1000, 0.0015), (2ul << 16) | 1193);
  EXPECT_EQ(ConsoleToneArgument(1000, 0.00249), (2ul << 16) | 1193);
  EXPECT_EQ(ConsoleToneArgument(1000, 65.5348), (0xFFFFul << 16) | 1193) << "rounds up to the longest";
  EXPECT_EQ(ConsoleToneArgument(1000, 0.00049), std::nullopt) << "rounds to no tone";
}

TEST(ConsoleToneTest, WhatTheTimerCannotPlayIsSilence) {
  EXPECT_EQ(ConsoleToneArgument(0, 1.0), std::nullopt);
  EXPECT_EQ(ConsoleToneArgument(-5, 1.0), std::nullopt);
  EXPECT_EQ(ConsoleToneArgument(18, 1.0), std::nullopt);  // divisor above 16 bits
  // The divisor would be below 1, which truncates to 0.
  EXPECT_EQ(ConsoleToneArgument(2000000, 1.0), std::nullopt);
  EXPECT_EQ(ConsoleToneArgument(1000, 0.0), std::nullopt);
  EXPECT_EQ(ConsoleToneArgument(1000, -1.0), std::nullopt);
  // NaN compares false with everything, so a plain "not above zero" test must be written to catch
  // it.
  EXPECT_EQ(ConsoleToneArgument(1000, std::nan("")), std::nullopt);
}

TEST(ConsoleToneTest, APipeIsNoConsole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const ConsoleSpeaker speaker(fds[0]);
  EXPECT_FALSE(speaker.available());
  speaker.Start(1000, 0.01);  // harmless
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace tw::terminal
