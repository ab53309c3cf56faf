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
// marked Q, in the place of A, thrusts left). Escape quits on every layout, and the Pause key, F11
// and Alt+Enter mean what they say. The quit by Q goes by the key's letter, see IsQuitKey.
GameKey GameKeyOf(const SDL_keysym& key);

// A key that asks for a quit: Escape, or the key marked Q on the player's layout. While the thrust
// keys are live (a world that runs, paused or not), a key in a thrust place thrusts whatever its
// letter and never quits; where the world stands still the key marked Q quits wherever it lies.
bool IsQuitKey(const SDL_keysym& key, bool thrustKeysLive);
