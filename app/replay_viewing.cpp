#include "app/replay_viewing.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/engine.h"
#include "app/event_loop.h"
#include "app/replay_player.h"
#include "platform/clock.h"
#include "render/draw.h"
#include "render/frame.h"
#include "replay/replay_format.h"

namespace {
// The end's line stands centred, 80 pixels above the frame's bottom, clear of the mission texts.
constexpr int kEndLineY = kFrameHeight - 80;

// Whether the fast-forward key, Tab, is held now.
bool FastForwardHeld() {
#ifdef __EMSCRIPTEN__
  // The browser's SDL keeps the keys' levels by their scancodes, as SDL 2 does.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return keys && keys[SDL_SCANCODE_TAB];
#else
  return SDL_GetKeyState(nullptr)[SDLK_TAB] != 0;
#endif
}

void ShowEndLine(CEngine& engine, const char* outcome) {
  char line[80];
  std::snprintf(line, sizeof line, "End of the replay: %s", outcome);
  engine.DrawFrame();
  CDraw* draw = CDraw::Instance();
  int width = 0, height = 0;
  if (draw->MeasureText(line, &width, &height)) {
    draw->Lock();
    draw->DrawText(line, (kFrameWidth - width) / 2, kEndLineY, 0, kTextPlain);
    draw->Unlock();
    draw->Flip();
  }
}
}  // namespace

int WatchReplay(CEngine& engine, CInput& input, CReplayPlayer& player) {
  int status = CReplayPlayer::kEndedAsRecorded;
  bool ended = false;
  RunEventLoop(input, [&] {
    if (ended) {
      // The last frame stays; the loop only waits for the quit, a tick's time at a time (in a
      // browser the wait hands control back to the page).
      constexpr std::uint32_t kRest = CEngine::kTickMilliseconds + 1;
      platform::WaitUntil(platform::GetTickCount() + kRest, kRest);
      return;
    }
    if (FastForwardHeld() && !engine.IsPaused()) {
      for (int extra = 1; extra < kFastForwardTicks && !player.Done(); ++extra) engine.StepWorld();
    }
    if (!player.Done()) engine.PlayOneFrame();
    if (player.Done()) {
      ended = true;
      status = player.Report();
      ShowEndLine(engine, player.OutcomeWords());
    }
  });
  return status;
}

int TimeReplay(CEngine& engine, CInput& input, CReplayPlayer& player, const char* path) {
  using Clock = std::chrono::steady_clock;
  long frames = 0;
  const Clock::time_point start = Clock::now();
  RunEventLoop(input, [&] {
    if (player.Done()) {
      AskToQuit();
      return;
    }
    engine.StepWorld();
    engine.DrawFrame();
    ++frames;
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double ticks = static_cast<double>(player.TicksPlayed());
  std::printf("Timedemo \"%s\": %u ticks and %ld frames in %.3f s: %.1f ticks a second, %.1f "
              "frames a second.\n",
              path, player.TicksPlayed(), frames, seconds, seconds > 0 ? ticks / seconds : 0.0,
              seconds > 0 ? frames / seconds : 0.0);
  return player.Report();
}
