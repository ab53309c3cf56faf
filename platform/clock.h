#pragma once

#include <chrono>
#include <cstdint>

// The millisecond tick counter, the only place that reads the operating system's clock. Only
// differences of readings matter; the counter wraps after about 49 days like the one it replaces.
namespace platform {

// Milliseconds since an arbitrary start.
std::uint32_t GetTickCount();

// Sleeps until the counter reads `target`, waking right as that millisecond begins, but never for
// longer than `longest` milliseconds, so a clock that jumps cannot hold the caller. Returns at
// once when the counter has already passed `target` (as a signed difference).
void WaitUntil(std::uint32_t target, std::uint32_t longest);

// Tests drive the clock by hand: after SetManualTicks every reading returns the value given, and
// WaitUntil moves it on instead of sleeping, until UseSystemTicks hands the clock back to the
// system.
void SetManualTicks(std::uint32_t milliseconds);
void UseSystemTicks();

// What the system clock's wait sleeps with: until the given moment of the steady clock.
using SleepUntil = void (*)(std::chrono::steady_clock::time_point deadline);
// Tests see the moment a wait on the system clock sleeps until by putting their own sleep in its
// place; nullptr puts the thread's own sleep back.
void SetSleepUntil(SleepUntil sleep);

}  // namespace platform
