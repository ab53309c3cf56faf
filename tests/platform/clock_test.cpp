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

// A wait ends as the counter reaches its target, never lasts longer than the longest wait given
// (a clock that jumps cannot hold the game), and does not wait for a target already passed, also
// across the counter's wrap round.
TEST(Clock, WaitUntilReachesItsTargetButNeverWaitsLongerThanAllowed) {
  struct Case {
    std::uint32_t now, target, longest, after;
  };
  const Case cases[] = {
      {1000, 1026, 26, 1026},            // the next tick is due in 26 ms
      {1000, 1000, 26, 1000},            // due now
      {1000, 900, 26, 1000},             // already passed
      {1000, 1000000, 26, 1026},         // a clock set back: no longer than one tick
      {4294967290u, 10, 26, 10},         // across the wrap round
      {10, 4294967290u, 26, 10},         // 16 ms in the past, across the wrap round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.now << " until " << c.target);
    platform::SetManualTicks(c.now);
    platform::WaitUntil(c.target, c.longest);
    EXPECT_EQ(platform::GetTickCount(), c.after);
  }

  platform::UseSystemTicks();
  const std::uint32_t start = platform::GetTickCount();
  platform::WaitUntil(start + 20, 26);
  EXPECT_GE(static_cast<std::int32_t>(platform::GetTickCount() - (start + 20)), 0);
  // A target far off is cut to the longest wait.
  const std::uint32_t before = platform::GetTickCount();
  platform::WaitUntil(before + 600000, 30);
  const std::uint32_t waited = platform::GetTickCount() - before;
  EXPECT_GE(waited, 30u);
  EXPECT_LT(waited, 600000u);
}
