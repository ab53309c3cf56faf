#include "app/event_loop.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>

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

bool IsQuitKey(SDLKey key) { return key == SDLK_ESCAPE || key == SDLK_q; }

// Set by a quit request that arrives outside the event queue, or that the queue might drop.
volatile std::sig_atomic_t s_quitRequested = 0;

extern "C" void OnQuitSignal(int) { s_quitRequested = 1; }

#ifndef __EMSCRIPTEN__
// SDL hands every event to this filter as it arrives, whether or not the queue has room left.
int NoteQuitRequest(const SDL_Event* event) {
  const bool quitKey = event->type == SDL_KEYDOWN && IsQuitKey(event->key.keysym.sym);
  if (event->type == SDL_QUIT || quitKey) s_quitRequested = 1;
  return 1;  // every event goes on into the queue
}
#endif
}  // namespace

bool HandleEvent(const SDL_Event& event, CInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
      // Q quits too, as the game-over text tells the player.
      if (IsQuitKey(event.key.keysym.sym)) return true;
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

void CatchQuitRequests() {
  s_quitRequested = 0;
#ifndef __EMSCRIPTEN__
  SDL_SetEventFilter(NoteQuitRequest);
#else
  // The browser's SDL has no filter of this kind (its one hook, with another signature, takes
  // every event away from the queue), and needs none: its queue is a script array without a
  // limit, so no quit request is dropped and each arrives through the poll.
#endif
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void RunEventLoop(CInput& input, const std::function<void()>& runFrame, int mostEvents) {
  bool quit = false;
  while (!quit) {
    SDL_Event event;
    for (int recorded = 0; !quit && recorded < mostEvents; ++recorded) {
      quit = s_quitRequested != 0;
      if (quit || !SDL_PollEvent(&event)) break;
      quit = HandleEvent(event, input);
    }
    if (s_quitRequested) quit = true;
    runFrame();
  }
  s_quitRequested = 0;
}
