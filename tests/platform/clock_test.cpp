#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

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

namespace {
using SteadyTime = std::chrono::steady_clock::time_point;

// The moments the waits below slept until; the stand-in sleep returns at once.
std::vector<SteadyTime> s_sleeps;
void NoteSleep(SteadyTime deadline) { s_sleeps.push_back(deadline); }

// The tick counter's reading at a moment of the steady clock, and whether the moment is a whole
// millisecond.
std::uint32_t CounterAt(SteadyTime moment) {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count());
}
bool IsWholeMillisecond(SteadyTime moment) {
  return moment.time_since_epoch() % std::chrono::milliseconds(1) == std::chrono::nanoseconds(0);
}
}  // namespace

// On the system clock a wait sleeps until the very moment the counter reaches its target: a sleep
// that ended a millisecond late would make every 26 ms tick last 27 and the world run 4% slow. A
// target far off is cut to the longest wait from the moment of the call, and a target passed
// does not sleep. The sleep is seen, not timed.
TEST(Clock, OnTheSystemClockAWaitSleepsUntilTheMillisecondOfItsTarget) {
  struct Case {
    const char* name;
    std::int32_t ahead;  // ms from the reading before the call to the target
    std::uint32_t longest;
    bool sleeps;
    bool cut;  // to the longest wait
  };
  const Case cases[] = {
      {"a target within the longest wait", 1000, 2000, true, false},
      {"a target beyond the longest wait", 600000, 26, true, true},
      {"a target passed", -5, 26, false, false},
  };
  platform::UseSystemTicks();
  platform::SetSleepUntil(NoteSleep);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_sleeps.clear();
    const std::uint32_t before = platform::GetTickCount();
    const std::uint32_t target = before + static_cast<std::uint32_t>(c.ahead);
    platform::WaitUntil(target, c.longest);
    const std::uint32_t after = platform::GetTickCount();
    ASSERT_EQ(s_sleeps.size(), c.sleeps ? 1u : 0u);
    if (!c.sleeps) continue;
    EXPECT_TRUE(IsWholeMillisecond(s_sleeps[0]));
    const std::uint32_t wakes = CounterAt(s_sleeps[0]);
    if (c.cut) {
      EXPECT_GE(wakes - before, c.longest);
      EXPECT_LE(wakes - before, c.longest + (after - before));
    } else {
      EXPECT_EQ(wakes, target);
    }
  }
  platform::SetSleepUntil(nullptr);
}
