#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Clock, ManualTicksReplaceTheSystemClockUntilHandedBack) {
  platform::SetManualTicks(4000000000u);
  EXPECT_EQ(platform::GetTickCount(), 4000000000u);
  platform::SetManualTicks(7);
  EXPECT_EQ(platform::GetTickCount(), 7u);

  platform::UseSystemTicks();
  const std::uint32_t before = platform::GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::uint32_t elapsed = platform::GetTickCount() - before;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 5000u);
}
