#include "controls/keyboard.h"

#include <gtest/gtest.h>

#include "tests/support/headless_sdl.h"

// What each key does, as the compatibility layer reports keys: by the symbol of their place on a
// US keyboard. (The classic library's scancodes are tried in a real window with other layouts.)
TEST(Keyboard, EachKeyOfTheGame) {
  StartHeadlessSdl();
  struct Case {
    SDLKey symbol;
    SDLMod modifiers;
    GameKey key;
  };
  const Case cases[] = {
      {SDLK_w, KMOD_NONE, GameKey::kUp},
      {SDLK_a, KMOD_NONE, GameKey::kLeft},
      {SDLK_s, KMOD_NONE, GameKey::kDown},
      {SDLK_d, KMOD_NONE, GameKey::kRight},
      {SDLK_1, KMOD_NONE, GameKey::kFreezeGun},
      {SDLK_2, KMOD_NONE, GameKey::kPlasmaGun},
      {SDLK_SPACE, KMOD_NONE, GameKey::kSpace},
      {SDLK_q, KMOD_NONE, GameKey::kQuit},
      {SDLK_ESCAPE, KMOD_NONE, GameKey::kQuit},
      {SDLK_p, KMOD_NONE, GameKey::kPause},
      {SDLK_PAUSE, KMOD_NONE, GameKey::kPause},
      {SDLK_m, KMOD_NONE, GameKey::kMusic},
      {SDLK_F11, KMOD_NONE, GameKey::kFullscreen},
      {SDLK_RETURN, KMOD_LALT, GameKey::kFullscreen},
      {SDLK_RETURN, KMOD_RALT, GameKey::kFullscreen},
      {SDLK_RETURN, KMOD_NONE, GameKey::kNone},
      {SDLK_z, KMOD_NONE, GameKey::kNone},
      {SDLK_3, KMOD_NONE, GameKey::kNone},
  };
  for (const Case& c : cases) {
    SDL_keysym key{};
    key.sym = c.symbol;
    key.mod = c.modifiers;
    EXPECT_EQ(GameKeyOf(key), c.key)
        << SDL_GetKeyName(c.symbol) << " with modifiers " << c.modifiers;
    EXPECT_EQ(IsQuitKey(key), c.key == GameKey::kQuit) << SDL_GetKeyName(c.symbol);
  }
}
