/*
 * Starts the process-wide SDL setup that tests share, and reads and writes the game's screen
 * surface. StartHeadlessSdl initialises once, registers shutdown at exit and then loads sounds and
 * fonts. ResetGameGlobals rewinds what a new game reads.
 */
#include "tests/support/headless_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_main.h"
#include "audio/sounds.h"
#include "controls/input.h"
#include "platform/random.h"
#include "render/draw.h"
#include "rules/arcade_best.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"

namespace {
// The mixer's thread must be stopped before the process unloads SDL at exit, or it may run on
// into unloaded code.
void StopHeadlessSdl() {
  // Channels are halted before their sounds are freed.
  Mix_HaltChannel(-1);
  FreeSounds();
  Mix_CloseAudio();
  SDL_Quit();
}
}  // namespace

void StartHeadlessSdl() {
  static bool started = false;
  // The flag is set before InitSDL, so a failed start aborts rather than being retried.
  if (started) return;
  started = true;
  if (InitSDL() != 0) {
    std::fprintf(stderr, "headless SDL could not start\n");
    std::abort();
  }
  std::atexit(StopHeadlessSdl);
  LoadSounds();
  CDraw::Instance()->OpenFonts();
}

std::uint32_t ScreenPixel(int x, int y) {
  SDL_Surface* screen = CDraw::Instance()->GetScreen();
  const Uint32* pixels = static_cast<const Uint32*>(screen->pixels);
  // Pitch is in bytes, so /4 gives the row length in 32-bit pixels: with a pitch of 2560, (3, 2)
  // reads index 1283. The mask drops the top byte.
  return pixels[y * screen->pitch / 4 + x] & 0xFFFFFF;
}

void SdlBlit(SDL_Surface* picture, int x, int y) {
  if (!picture) return;
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_UpperBlit(picture, nullptr, CDraw::Instance()->GetScreen(), &at);
}

void ResetGameGlobals(int state) {
  platform::ResetRand();
  g_score = 0;
  g_arcadeBest.Forget();
  g_levelMode = 0;
  CInput::Instance()->Reset();
  CInput::Instance()->SetMousePosition(320, 240);
  CGameState::Instance()->SetState(state);
  Mix_HaltChannel(-1);
}
