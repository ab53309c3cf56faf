// The clock of the browser build, in place of clock.cpp (web/CMakeLists.txt picks it). In a
// browser nothing the game draws is shown, and no key or mouse event arrives, until the game hands
// control back to the page, so every wait for the next tick does, also when the tick is already
// due. The wait is ASYNCIFY's sleep: the game's loop stays as it is natively.
//
// The page's test clock (the query switch "testclock") is the tests' manual clock, driven from the
// page: it starts at 100000 ms as the native test harness does, each wait moves it on to the next
// tick, and a frame runs only when the page has granted one (Module.grantedFrames), so a test sees
// the same frames, tick by tick, as the native harness.
#include "platform/clock.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Where the page's test clock starts: where the native harness's clock starts.
constexpr std::uint32_t kTestClockStart = 100000;  // ms
// How often a frame on the test clock looks for the page's next grant.
constexpr unsigned kGrantPollMilliseconds = 2;

bool s_checkedPage = false;
bool s_manual = false;
std::uint32_t s_manualTicks = 0;

// Whether the page asked for the test clock; asked once, at the first reading.
void CheckPage() {
  if (s_checkedPage) return;
  s_checkedPage = true;
  if (EM_ASM_INT({ return Module.testClock ? 1 : 0; })) SetManualTicks(kTestClockStart);
}

// The page's millisecond clock, wrapped round as the native counter is.
std::uint32_t SystemTicks() {
  constexpr double kCounterRange = 4294967296.0;  // 2^32 ms
  return static_cast<std::uint32_t>(std::fmod(emscripten_get_now(), kCounterRange));
}

// On the test clock: hands control back until the page grants the next frame.
void WaitForGrant() {
  while (!EM_ASM_INT({
    if (!Module.grantedFrames) return 0;
    Module.grantedFrames--;
    return 1;
  })) {
    emscripten_sleep(kGrantPollMilliseconds);
  }
}
}  // namespace

std::uint32_t GetTickCount() {
  CheckPage();
  return s_manual ? s_manualTicks : SystemTicks();
}

void WaitUntil(std::uint32_t target, std::uint32_t longest) {
  CheckPage();
  const std::uint32_t now = s_manual ? s_manualTicks : SystemTicks();
  const std::int32_t ahead = static_cast<std::int32_t>(target - now);
  const std::uint32_t wait = ahead <= 0 ? 0 : std::min(static_cast<std::uint32_t>(ahead), longest);
  // The page counts the frames, and the ticks by the time the next one is due (web/page.js).
  EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, target);
  if (s_manual) {
    s_manualTicks += wait;
    WaitForGrant();
    return;
  }
  emscripten_sleep(wait);
}

void SetManualTicks(std::uint32_t milliseconds) {
  s_checkedPage = true;
  s_manual = true;
  s_manualTicks = milliseconds;
}

void UseSystemTicks() {
  s_checkedPage = true;
  s_manual = false;
}

}  // namespace platform
