#include "app/event_loop.h"

#include <SDL.h>

#include "app/input.h"

namespace {
// The pointer position is taken only inside these bounds, both included.
constexpr int kPointerMaxX = 640;
constexpr int kPointerMaxY = 480;

// Sets the level of the key the symbol names; false for a key the game does not use.
bool SetKey(SDLKey key, bool held, CInput& input) {
  switch (key) {
    case SDLK_a: input.SetLeft(held); return true;
    case SDLK_w: input.SetUp(held); return true;
    case SDLK_d: input.SetRight(held); return true;
    case SDLK_s: input.SetDown(held); return true;
    case SDLK_1: input.SetKey1(held); return true;
    case SDLK_2: input.SetKey2(held); return true;
    case SDLK_SPACE: input.SetSpace(held); return true;
    default: return false;
  }
}

void TakePointer(Uint16 x, Uint16 y, CInput& input) {
  if (x <= kPointerMaxX && y <= kPointerMaxY) input.SetMousePosition(x, y);
}
}  // namespace

bool HandleEvent(const SDL_Event& event, CInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
      // Q quits too, as the game-over text tells the player.
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_q) return true;
      SetKey(event.key.keysym.sym, true, input);
      return false;
    case SDL_KEYUP:
      SetKey(event.key.keysym.sym, false, input);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Every button writes the same level.
      input.SetMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
      TakePointer(event.button.x, event.button.y, input);
      return false;
    case SDL_MOUSEMOTION:
      TakePointer(event.motion.x, event.motion.y, input);
      return false;
    default:
      return false;
  }
}

void RunEventLoop(CInput& input, const std::function<void()>& runFrame) {
  bool quit = false;
  while (!quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (HandleEvent(event, input)) quit = true;
    }
    runFrame();
  }
}
