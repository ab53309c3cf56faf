#include "controls/keyboard.h"

#include "controls/sdl_library.h"

namespace {
// A key's place: what it reads on a US keyboard, and the scancode the classic SDL 1.2 library
// gives it on X11, the X server's keycode, which names the place, not the letter.
struct KeyPlace {
  GameKey key;
  SDLKey usSymbol;
  Uint8 x11Keycode;
};

constexpr KeyPlace kKeyPlaces[] = {
    {GameKey::kUp, SDLK_w, 25},
    {GameKey::kLeft, SDLK_a, 38},
    {GameKey::kDown, SDLK_s, 39},
    {GameKey::kRight, SDLK_d, 40},
    {GameKey::kFreezeGun, SDLK_1, 10},
    {GameKey::kPlasmaGun, SDLK_2, 11},
    {GameKey::kSpace, SDLK_SPACE, 65},
    {GameKey::kPause, SDLK_p, 33},
    {GameKey::kMusic, SDLK_m, 58},
};

// The compatibility layer gives each key the symbol of its place when the game asks for it
// (SDL12COMPAT_USE_KEYBOARD_LAYOUT=0); the classic library gives the symbol of the layout, and the
// place only as the scancode.
bool PlacesAreScancodes() {
#ifdef __EMSCRIPTEN__
  // The browser's SDL gives no X server's keycodes: its symbols are the keys it is told of.
  return false;
#else
  static const bool classic = !IsCompatibilityLayer();
  return classic;
#endif
}
}  // namespace

GameKey GameKeyOf(const SDL_keysym& key) {
  const bool byScancode = PlacesAreScancodes() && key.scancode != 0;
  for (const KeyPlace& place : kKeyPlaces) {
    if (byScancode ? key.scancode == place.x11Keycode : key.sym == place.usSymbol) {
      return place.key;
    }
  }
  switch (key.sym) {
    case SDLK_ESCAPE: return GameKey::kQuit;
    case SDLK_PAUSE: return GameKey::kPause;
    case SDLK_F11: return GameKey::kFullscreen;
    case SDLK_RETURN: return (key.mod & KMOD_ALT) ? GameKey::kFullscreen : GameKey::kNone;
    default: return GameKey::kNone;
  }
}

namespace {
// The letter a key bears on the player's layout, in lower case: the character the library
// translates the press into (the event loop turns that translation on; in a browser the page
// hands it over), or, for a press without one, the key's symbol. Only the classic library's
// symbols name the layout's letters; the compatibility layer's and the browser's name the places,
// and only the character tells the letter.
int LetterOf(const SDL_keysym& key) {
  constexpr Uint16 kAsciiEnd = 0x80;
  const int character =
      key.unicode != 0 && key.unicode < kAsciiEnd ? key.unicode : static_cast<int>(key.sym);
  return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

bool IsThrust(GameKey key) {
  return key == GameKey::kUp || key == GameKey::kLeft || key == GameKey::kDown ||
         key == GameKey::kRight;
}
}  // namespace

bool IsQuitKey(const SDL_keysym& key, bool thrustKeysLive) {
  if (key.sym == SDLK_ESCAPE) return true;
  if (LetterOf(key) != 'q') return false;
  return !(thrustKeysLive && IsThrust(GameKeyOf(key)));
}
