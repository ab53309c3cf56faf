#include "platform/clock.h"

#include <chrono>

namespace platform {
namespace {
bool s_manual = false;
std::uint32_t s_manualTicks = 0;
}  // namespace

std::uint32_t GetTickCount() {
  if (s_manual) return s_manualTicks;
  using namespace std::chrono;
  const auto since = steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(since).count());
}

void SetManualTicks(std::uint32_t milliseconds) {
  s_manual = true;
  s_manualTicks = milliseconds;
}

void UseSystemTicks() { s_manual = false; }

}  // namespace platform
