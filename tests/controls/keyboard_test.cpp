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
      {SDLK_q, KMOD_NONE, GameKey::kNone},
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
    const bool quits = c.key == GameKey::kQuit || c.symbol == SDLK_q;
    EXPECT_EQ(IsQuitKey(key, true), quits) << SDL_GetKeyName(c.symbol);
  }
}

// Q quits by the letter the key bears, told by its translated character (or by its symbol when
// the press has none), and a key in a thrust place thrusts rather than quits while the world
// runs. The compatibility layer names each key by its place on a US keyboard; on a French one the
// key marked Q lies in the place of A and the key marked A in the place of Q.
TEST(Keyboard, TheKeyMarkedQQuitsWhereTheWorldStandsStillAndNoThrustKeyQuitsInPlay) {
  StartHeadlessSdl();
  struct Case {
    const char* what;
    SDLKey place;
    Uint16 character;
    bool quitsInPlay;
    bool quitsStandingStill;
  };
  const Case cases[] = {
      {"US: Q", SDLK_q, 'q', true, true},
      {"US: Shift+Q", SDLK_q, 'Q', true, true},
      {"US: A thrusts", SDLK_a, 'a', false, false},
      {"a press without a character: its symbol", SDLK_q, 0, true, true},
      {"French: the key marked Q thrusts left", SDLK_a, 'q', false, true},
      {"French: the key marked A in the place of Q", SDLK_q, 'a', false, false},
      {"French: the key marked Z thrusts up", SDLK_w, 'z', false, false},
      {"Escape", SDLK_ESCAPE, 0x1B, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_keysym key{};
    key.sym = c.place;
    key.unicode = c.character;
    EXPECT_EQ(IsQuitKey(key, true), c.quitsInPlay);
    EXPECT_EQ(IsQuitKey(key, false), c.quitsStandingStill);
  }
}
