#pragma once

#include <cstdint>

// The millisecond tick counter, the only place that reads the operating system's clock. Only
// differences of readings matter; the counter wraps after about 49 days like the one it replaces.
namespace platform {

// Milliseconds since an arbitrary start.
std::uint32_t GetTickCount();

// Tests drive the clock by hand: after SetManualTicks every reading returns the value given, until
// UseSystemTicks hands the clock back to the system.
void SetManualTicks(std::uint32_t milliseconds);
void UseSystemTicks();

}  // namespace platform
