#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;

void SleepThreadUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

bool s_manual = false;
SleepUntil s_sleepUntil = SleepThreadUntil;
std::uint32_t s_manualTicks = 0;

// The milliseconds the counter is made of, in full.
std::uint64_t Milliseconds(Clock::time_point when) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count());
}
}  // namespace

std::uint32_t GetTickCount() {
  if (s_manual) return s_manualTicks;
  return static_cast<std::uint32_t>(Milliseconds(Clock::now()));
}

void WaitUntil(std::uint32_t target, std::uint32_t longest) {
  const std::uint64_t now = s_manual ? s_manualTicks : Milliseconds(Clock::now());
  const std::int32_t ahead = static_cast<std::int32_t>(target - static_cast<std::uint32_t>(now));
  if (ahead <= 0) return;
  const std::uint64_t wait = std::min(static_cast<std::uint32_t>(ahead), longest);
  if (s_manual) {
    s_manualTicks += static_cast<std::uint32_t>(wait);
    return;
  }
  // Sleeping until the millisecond itself rather than for a count of them: a sleep that starts
  // late in one millisecond would otherwise end one millisecond late.
  s_sleepUntil(Clock::time_point(std::chrono::milliseconds(now + wait)));
}

void SetManualTicks(std::uint32_t milliseconds) {
  s_manual = true;
  s_manualTicks = milliseconds;
}

void UseSystemTicks() { s_manual = false; }

void SetSleepUntil(SleepUntil sleep) { s_sleepUntil = sleep ? sleep : SleepThreadUntil; }

}  // namespace platform
