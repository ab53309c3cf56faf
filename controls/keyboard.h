#pragma once

#include <SDL.h>

// What a key does in the game.
enum class GameKey {
  kNone,
  kUp,
  kLeft,
  kDown,
  kRight,
  kFreezeGun,
  kPlasmaGun,
  kSpace,
  kQuit,
  kPause,
  kMusic,
  kFullscreen,
};

// The game's keys are read by their place on the keyboard, named as on a US keyboard, so the
// thrust keys lie under the left hand on every layout (Z Q S D on a French one, where the key
// marked Q, in the place of A, thrusts left and does not quit). Escape quits on every layout, and
// the Pause key, F11 and Alt+Enter mean what they say.
GameKey GameKeyOf(const SDL_keysym& key);

// A key that asks for a quit: Escape, or the key in the place of Q.
bool IsQuitKey(const SDL_keysym& key);
