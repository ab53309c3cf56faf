#include "app/event_loop.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>

#include "controls/input.h"
#include "controls/keyboard.h"
#include "render/draw.h"
#include "render/frame.h"

namespace {

// Sets the level a held key writes, or asks for what a pressed key asks for.
void RecordKey(const SDL_keysym& key, bool held, CInput& input) {
  switch (GameKeyOf(key)) {
    case GameKey::kLeft: input.SetLeft(held); break;
    case GameKey::kUp: input.SetUp(held); break;
    case GameKey::kRight: input.SetRight(held); break;
    case GameKey::kDown: input.SetDown(held); break;
    case GameKey::kFreezeGun: input.SetKey1(held); break;
    case GameKey::kPlasmaGun: input.SetKey2(held); break;
    case GameKey::kSpace: input.SetSpace(held); break;
    case GameKey::kPause:
      if (held) input.AskToggle(CInput::kTogglePause);
      break;
    case GameKey::kMusic:
      if (held) input.AskToggle(CInput::kToggleMusic);
      break;
    case GameKey::kFullscreen:
      if (held) input.AskToggle(CInput::kToggleFullscreen);
      break;
    case GameKey::kQuit:
    case GameKey::kNone: break;
  }
}

// Takes the pointer at window pixel (x, y) as the frame's pixel under it. False where the window
// shows no frame (the bars around a picture that fills the screen).
bool TakePointer(int x, int y, CInput& input) {
  int frameX = 0, frameY = 0;
  if (!CDraw::Instance()->Window().WindowToFrame(x, y, &frameX, &frameY)) return false;
  // The pointer position is taken only up to the frame's width and height, both included.
  if (frameX <= kFrameWidth && frameY <= kFrameHeight) input.SetMousePosition(frameX, frameY);
  return true;
}

// Set by a quit request that arrives outside the event queue, or that the queue might drop.
volatile std::sig_atomic_t s_quitRequested = 0;

extern "C" void OnQuitSignal(int) { s_quitRequested = 1; }

#ifndef __EMSCRIPTEN__
// SDL hands every event to this filter as it arrives, whether or not the queue has room left.
int NoteQuitRequest(const SDL_Event* event) {
  const bool quitKey = event->type == SDL_KEYDOWN &&
                       IsQuitKey(event->key.keysym, CInput::Instance()->ThrustKeysLive());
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
      if (IsQuitKey(event.key.keysym, input.ThrustKeysLive())) return true;
      RecordKey(event.key.keysym, true, input);
      return false;
    case SDL_KEYUP:
      RecordKey(event.key.keysym, false, input);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Every button writes the same level; a click on the bars around the picture is no click.
      if (TakePointer(event.button.x, event.button.y, input)) {
        input.SetMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
      }
      return false;
    case SDL_MOUSEMOTION:
      TakePointer(event.motion.x, event.motion.y, input);
      return false;
    case SDL_ACTIVEEVENT:
      // Minimising the window pauses the game; losing the keyboard's focus alone does not.
      if ((event.active.state & SDL_APPACTIVE) && !event.active.gain) input.Ask(CInput::kPause);
      return false;
    default:
      return false;
  }
}

void CatchQuitRequests() {
  s_quitRequested = 0;
#ifndef __EMSCRIPTEN__
  // The key marked Q quits by its letter, which only the translated character tells on the
  // compatibility layer (its symbols name the keys' places).
  SDL_EnableUNICODE(1);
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

void AskToQuit() { s_quitRequested = 1; }

bool QuitWasAsked() { return s_quitRequested != 0; }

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
