#include "app/event_loop.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "controls/input.h"
#include "render/draw.h"
#include "tests/support/headless_sdl.h"

namespace {
SDL_Event KeyEvent(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event MouseEvent(Uint8 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
  } else {
    event.button.button = button;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
  }
  return event;
}

struct KeyCase {
  SDLKey key;
  bool (CInput::*held)() const;
};

const KeyCase kKeys[] = {
    {SDLK_w, &CInput::IsUpHeld},    {SDLK_a, &CInput::IsLeftHeld},
    {SDLK_s, &CInput::IsDownHeld},  {SDLK_d, &CInput::IsRightHeld},
    {SDLK_1, &CInput::IsKey1Held},  {SDLK_2, &CInput::IsKey2Held},
};
}  // namespace

TEST(EventLoop, EachKeyChangesOnlyItsOwnLevel) {
  for (const KeyCase& pressed : kKeys) {
    CInput input;
    input.Reset();
    EXPECT_FALSE(HandleEvent(KeyEvent(pressed.key, true), input));
    for (const KeyCase& other : kKeys) {
      EXPECT_EQ((input.*other.held)(), other.key == pressed.key)
          << SDL_GetKeyName(pressed.key) << " down, " << SDL_GetKeyName(other.key);
    }
    EXPECT_FALSE(HandleEvent(KeyEvent(pressed.key, false), input));
    EXPECT_FALSE((input.*pressed.held)());
  }
}

// A key's level changes only with its own events: another key going down and up again leaves it
// held.
TEST(EventLoop, AHeldKeyOutlastsAnotherKeysPressAndRelease) {
  for (const KeyCase& held : kKeys) {
    for (const KeyCase& other : kKeys) {
      if (other.key == held.key) continue;
      CInput input;
      input.Reset();
      HandleEvent(KeyEvent(held.key, true), input);
      HandleEvent(KeyEvent(other.key, true), input);
      HandleEvent(KeyEvent(other.key, false), input);
      EXPECT_TRUE((input.*held.held)()) << SDL_GetKeyName(held.key) << " held, "
                                        << SDL_GetKeyName(other.key) << " pressed and let go";
    }
  }
}

TEST(EventLoop, SpaceIsRecordedAsALevel) {
  CInput input;
  input.Reset();
  HandleEvent(KeyEvent(SDLK_SPACE, true), input);
  input.Update();
  EXPECT_TRUE(input.WasSpacePressed());
  HandleEvent(KeyEvent(SDLK_SPACE, false), input);
  input.Update();
  EXPECT_FALSE(input.WasSpacePressed());
}

TEST(EventLoop, QuitComesFromTheCloseRequestEscapeOrQGoingDown) {
  CInput input;
  input.Reset();
  SDL_Event close{};
  close.type = SDL_QUIT;
  EXPECT_TRUE(HandleEvent(close, input));
  EXPECT_TRUE(HandleEvent(KeyEvent(SDLK_ESCAPE, true), input));
  EXPECT_TRUE(HandleEvent(KeyEvent(SDLK_q, true), input));
  EXPECT_FALSE(HandleEvent(KeyEvent(SDLK_ESCAPE, false), input));
  EXPECT_FALSE(HandleEvent(KeyEvent(SDLK_q, false), input));
  EXPECT_FALSE(HandleEvent(KeyEvent(SDLK_x, true), input));
}

TEST(EventLoop, PointerIsTakenUpTo640By480AndKeysNeverMoveIt) {
  struct Case {
    int x, y;
    bool taken;
  };
  const Case cases[] = {{640, 480, true}, {0, 0, true}, {641, 100, false}, {100, 481, false}};
  const Uint8 types[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
  for (Uint8 type : types) {
    for (const Case& c : cases) {
      CInput input;
      input.SetMousePosition(5, 6);
      HandleEvent(MouseEvent(type, c.x, c.y), input);
      const Point expected = c.taken ? Point{c.x, c.y} : Point{5, 6};
      EXPECT_EQ(input.GetMousePosition().x, expected.x) << int(type) << " at " << c.x << "," << c.y;
      EXPECT_EQ(input.GetMousePosition().y, expected.y) << int(type) << " at " << c.x << "," << c.y;
    }
  }
  CInput input;
  input.SetMousePosition(5, 6);
  HandleEvent(KeyEvent(SDLK_d, true), input);
  EXPECT_EQ(input.GetMousePosition().x, 5);
}

TEST(EventLoop, EveryMouseButtonWritesTheSameLevel) {
  CInput input;
  input.Reset();
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT), input);
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), input);
  EXPECT_TRUE(input.IsMouseButtonHeld());
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT), input);
  EXPECT_FALSE(input.IsMouseButtonHeld());
}

// A quit request ends the recording of queued events at once, whatever is still queued behind
// it, and one more frame runs: the close request itself, or a signal that came while events
// waited.
TEST(EventLoop, AQuitStopsTheRecordingAtOnceAndOneMoreFrameRuns) {
  StartHeadlessSdl();
  CatchQuitRequests();
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "the close request");
    CInput input;
    input.Reset();
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_Event keyDown = KeyEvent(SDLK_w, true);
    SDL_Event motion = MouseEvent(SDL_MOUSEMOTION, 123, 45);
    if (!bySignal) {
      ASSERT_EQ(SDL_PushEvent(&close), 0);
    }
    ASSERT_EQ(SDL_PushEvent(&keyDown), 0);
    ASSERT_EQ(SDL_PushEvent(&motion), 0);
    if (bySignal) {
      ASSERT_EQ(raise(SIGTERM), 0);
    }

    int frames = 0;
    RunEventLoop(input, [&] { ++frames; });
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(input.IsUpHeld());
    EXPECT_EQ(input.GetMousePosition().x, 320);
    // Leave nothing behind for the next case.
    SDL_Event left;
    while (SDL_PollEvent(&left)) {
    }
  }
}

// A flood is recorded a bounded number of events a frame, so the frames go on; every event
// arrives, in order, over the frames that follow.
TEST(EventLoop, AFloodIsRecordedOverSeveralFramesWithoutLosingAnEvent) {
  StartHeadlessSdl();
  CatchQuitRequests();
  CInput input;
  input.Reset();
  constexpr int kPerFrame = 10;
  constexpr int kMotions = 100;  // within the 128 events SDL 1.2's queue holds
  for (int x = 1; x <= kMotions; ++x) {
    SDL_Event motion = MouseEvent(SDL_MOUSEMOTION, x, 7);
    ASSERT_EQ(SDL_PushEvent(&motion), 0);
  }
  SDL_Event keyDown = KeyEvent(SDLK_w, true);
  ASSERT_EQ(SDL_PushEvent(&keyDown), 0);

  std::vector<int> pointerAtFrame;
  std::vector<bool> upAtFrame;
  RunEventLoop(
      input,
      [&] {
        pointerAtFrame.push_back(input.GetMousePosition().x);
        upAtFrame.push_back(input.IsUpHeld());
        if (pointerAtFrame.size() == 12) {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
        }
      },
      kPerFrame);
  ASSERT_EQ(pointerAtFrame.size(), 13u);
  for (int frame = 1; frame <= 10; ++frame) {
    EXPECT_EQ(pointerAtFrame[frame - 1], frame * kPerFrame) << "frame " << frame;
    EXPECT_FALSE(upAtFrame[frame - 1]) << "frame " << frame;
  }
  EXPECT_TRUE(upAtFrame[10]) << "the key behind the flood, in frame 11";
}

namespace {
// Events as they really arrive: the SDL 1.2 layer the game runs on takes them from SDL 2, whose
// queue is large, into its own queue of 128 events. A flood of them (the pointer moved during a
// slow start) overflows the small queue, and what comes behind is dropped there. These push SDL 2
// events, laid out as SDL 2 defines them, through SDL 2's own SDL_PushEvent.
constexpr Uint32 kSdl2Quit = 0x100;
constexpr Uint32 kSdl2KeyDown = 0x300;
constexpr Uint32 kSdl2MouseMotion = 0x400;

bool PushSdl2Event(Uint32 type, int keySymbol = 0, int scancode = 0) {
  using PushEvent = int (*)(void*);
  static void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  static auto push = sdl2 ? reinterpret_cast<PushEvent>(dlsym(sdl2, "SDL_PushEvent")) : nullptr;
  if (!push) return false;
  Uint8 event[56] = {};
  std::memcpy(event, &type, 4);
  if (type == kSdl2KeyDown) {
    event[12] = 1;  // pressed
    std::memcpy(event + 16, &scancode, 4);
    std::memcpy(event + 20, &keySymbol, 4);
  } else if (type == kSdl2MouseMotion) {
    const int where = 100;
    std::memcpy(event + 20, &where, 4);
    std::memcpy(event + 24, &where, 4);
  }
  return push(event) == 1;
}

// Runs the loop until it quits; should it not quit of its own, a quit is pushed into the then
// empty queue after ten frames, so a lost request shows as eleven frames, not as a hang.
int FramesUntilQuit(CInput& input) {
  int frames = 0;
  RunEventLoop(input, [&] {
    if (++frames == 10) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  return frames;
}
}  // namespace

// A close request, Escape or Q behind a thousand other events still quits, in the first frame.
TEST(EventLoop, AQuitBehindAFloodOfEventsIsNotLost) {
  StartHeadlessSdl();
  CatchQuitRequests();
  struct Case {
    const char* name;
    Uint32 type;
    int keySymbol, scancode;
  };
  const Case cases[] = {
      {"the window's close request", kSdl2Quit, 0, 0},
      {"Escape", kSdl2KeyDown, 27, 41},
      {"Q", kSdl2KeyDown, 'q', 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInput input;
    input.Reset();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(PushSdl2Event(kSdl2MouseMotion));
    ASSERT_TRUE(PushSdl2Event(c.type, c.keySymbol, c.scancode));
    EXPECT_EQ(FramesUntilQuit(input), 1);
  }
}

// SIGTERM, SIGINT and SIGHUP (the terminal closing) quit as the close request does, also when the
// queue is full.
TEST(EventLoop, TerminationSignalsQuitCleanly) {
  StartHeadlessSdl();
  CatchQuitRequests();
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    CInput input;
    input.Reset();
    SDL_Event motion = MouseEvent(SDL_MOUSEMOTION, 1, 1);
    while (SDL_PushEvent(&motion) == 0) {
    }
    ASSERT_EQ(raise(signal), 0);
    EXPECT_EQ(FramesUntilQuit(input), 1);
  }
}

// Through a window shown larger, the pointer is the frame's pixel under it, up to (639, 479) at
// the window's last pixel; in fullscreen a click on the bars around the picture is no click.
TEST(EventLoop, ThePointerIsMappedBackThroughTheWindowsScaleAndTheBarsTakeNoClick) {
  StartHeadlessSdl();
  CDraw& draw = *CDraw::Instance();
  CInput input;
  input.Reset();
  ASSERT_EQ(draw.SetVideoMode(2), 0);
  HandleEvent(MouseEvent(SDL_MOUSEMOTION, 1279, 959), input);
  EXPECT_EQ(input.GetMousePosition().x, 639);
  EXPECT_EQ(input.GetMousePosition().y, 479);
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, 3, 5), input);
  EXPECT_TRUE(input.IsMouseButtonHeld());
  EXPECT_EQ(input.GetMousePosition().x, 1);
  EXPECT_EQ(input.GetMousePosition().y, 2);
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, 3, 5), input);

  ASSERT_EQ(draw.SetVideoMode(1), 0);
  draw.Window().ToggleFullscreen();
  ASSERT_TRUE(draw.Window().IsFullscreen());
  HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, 0, 0), input);
  EXPECT_FALSE(input.IsMouseButtonHeld()) << "a click on a bar";
  EXPECT_EQ(input.GetMousePosition().x, 1);
  draw.Window().ToggleFullscreen();
  ASSERT_FALSE(draw.Window().IsFullscreen());
}
