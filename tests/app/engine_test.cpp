#include "app/engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/event_loop.h"
#include "app/game_main.h"
#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/player.h"
#include "level/level.h"
#include "platform/clock.h"
#include "render/draw.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"
#include "tests/support/scripted_game.h"
#include "tests/support/text_check.h"

namespace {
// What a frame shows, told apart by a few of its pixels.
enum class Shown { kTitle, kFirstBriefing, kSecondBriefing, kEnding, kLevel, kNothing };

constexpr std::uint32_t kMarker = 0x123456;

std::uint32_t PicturePixel(const char* file, int x, int y) {
  SDL_Surface* picture = IMG_Load(file);
  EXPECT_NE(picture, nullptr) << file;
  if (!picture) return 0xFFFFFFFF;
  SDL_Surface* converted = SDL_DisplayFormat(picture);
  const std::uint32_t pixel =
      static_cast<const Uint32*>(converted->pixels)[y * converted->pitch / 4 + x] & 0xFFFFFF;
  SDL_FreeSurface(converted);
  SDL_FreeSurface(picture);
  return pixel;
}

// Samples points spread over the window: a full-window picture must match at all of them.
bool ShowsPicture(CGameHarness& game, const char* file) {
  const int points[][2] = {{0, 0}, {639, 479}, {320, 240}, {100, 400}, {600, 30}};
  for (const auto& p : points) {
    if (game.Pixel(p[0], p[1]) != PicturePixel(file, p[0], p[1])) return false;
  }
  return true;
}

Shown WhatIsShown(CGameHarness& game) {
  if (game.Pixel(0, 0) == kMarker && game.Pixel(639, 479) == kMarker) return Shown::kNothing;
  if (ShowsPicture(game, "titlescreen.png")) return Shown::kTitle;
  if (ShowsPicture(game, "mission1.png")) return Shown::kFirstBriefing;
  if (ShowsPicture(game, "mission2.png")) return Shown::kSecondBriefing;
  if (ShowsPicture(game, "ENDING.png")) return Shown::kEnding;
  // The level always draws its radar frame.
  if (game.Pixel(273, 11) == PicturePixel("radar.png", 1, 1)) return Shown::kLevel;
  return Shown::kNothing;
}

void FillScreen(std::uint32_t colour) {
  SDL_FillRect(CDraw::Instance()->GetScreen(), nullptr, colour);
}

struct StateCase {
  int state;
  int afterSpace;   // the state after a tick with a fresh space press
  Shown shown;      // what that tick's frame draws
  bool levelTicks;  // whether a tick of the state runs the level's update
};

const StateCase kStateTable[] = {
    {0, 4, Shown::kLevel, false},
    {1, 1, Shown::kLevel, true},
    {2, 2, Shown::kNothing, false},
    {3, 3, Shown::kLevel, true},
    {4, 4, Shown::kLevel, true},
    {5, 5, Shown::kLevel, true},
    {6, 16, Shown::kSecondBriefing, true},
    {7, 17, Shown::kSecondBriefing, true},
    {8, 18, Shown::kSecondBriefing, true},
    {9, 19, Shown::kSecondBriefing, true},
    {10, 20, Shown::kSecondBriefing, true},
    {11, 11, Shown::kLevel, true},
    {12, 12, Shown::kLevel, true},
    {13, 4, Shown::kLevel, false},
    {14, 5, Shown::kLevel, false},
    {15, 6, Shown::kLevel, false},
    {16, 7, Shown::kLevel, false},
    {17, 8, Shown::kLevel, false},
    {18, 9, Shown::kLevel, false},
    {19, 10, Shown::kLevel, false},
    {20, 11, Shown::kLevel, false},
    {21, 21, Shown::kEnding, false},
    {22, 22, Shown::kLevel, true},
    {-1, -1, Shown::kLevel, true},
    {1000, 1000, Shown::kLevel, true},
};
}  // namespace

// A tick of a play state runs the level's update, which moves the ship by its velocity; a tick of a
// screen, of the frozen state or of the ending leaves the world as it is.
TEST(Engine, TheWholeStateTableWithASpacePress) {
  CGameHarness game(kStateArcade);
  game.ParkBodies();
  for (const StateCase& c : kStateTable) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state);
    CGameState::Instance()->SetState(c.state);
    game.Key(SDLK_SPACE, false);
    const float shipX = game.Player().GetX();
    game.Player().SetVelX(2.0f);
    game.Tick();
    ASSERT_EQ(game.State(), c.state) << "no press, no change";
    EXPECT_EQ(game.Player().GetX(), shipX + (c.levelTicks ? 2.0f : 0.0f));
    game.Player().SetVelX(0.0f);
    FillScreen(kMarker);
    game.Key(SDLK_SPACE, true);
    game.Tick();
    EXPECT_EQ(game.State(), c.afterSpace);
    EXPECT_EQ(WhatIsShown(game), c.shown);
  }
}

TEST(Engine, ScreensWithoutAPressShowTheirPicture) {
  CGameHarness game(kStateArcade);
  const StateCase screens[] = {{0, 0, Shown::kTitle, false},
                               {13, 13, Shown::kFirstBriefing, false},
                               {14, 14, Shown::kFirstBriefing, false},
                               {15, 15, Shown::kSecondBriefing, false},
                               {20, 20, Shown::kSecondBriefing, false},
                               {21, 21, Shown::kEnding, false}};
  for (const StateCase& c : screens) {
    CGameState::Instance()->SetState(c.state);
    FillScreen(kMarker);
    game.Tick();
    EXPECT_EQ(WhatIsShown(game), c.shown) << "state " << c.state;
  }
}

TEST(Engine, AHeldSpaceBarMovesOnOnlyOnce) {
  CGameHarness game(15);
  game.Key(SDLK_SPACE, true);
  game.Tick(10);
  EXPECT_EQ(game.State(), 6) << "state 6 would move on to 16 on a second press";
}

TEST(Engine, ATickRunsOnlyWhenMoreThan25MillisecondsHavePassed) {
  // A play state counts ticks in the ship's freeze cool-down, which every tick lowers by one.
  CGameHarness game(kStateArcade);
  CPlayer& ship = game.Player();
  const int atStart = ship.GetFreezeCooldown();
  platform::SetManualTicks(200000);
  game.Frame();  // the engine's first frame always ticks
  EXPECT_EQ(ship.GetFreezeCooldown(), atStart - 1);

  struct Step {
    std::uint32_t at;
    bool ticks;
  };
  const Step steps[] = {{200025, false}, {200026, true}, {200040, false}, {200052, true}};
  int expected = atStart - 1;
  for (const Step& step : steps) {
    platform::SetManualTicks(step.at);
    game.Frame();
    if (step.ticks) --expected;
    EXPECT_EQ(ship.GetFreezeCooldown(), expected) << "frame at " << step.at << " ms";
  }
}

TEST(Engine, TheFirstFrameTicksAndTicksGoOnWhateverTheClockReads) {
  const std::uint32_t starts[] = {0, 0x7FFFFFFFu, 0x80000010u, 0xFFFFFFF0u};
  for (std::uint32_t start : starts) {
    CGameHarness game(kStateArcade, start);
    CPlayer& ship = game.Player();
    const int atStart = ship.GetFreezeCooldown();
    game.Frame();
    EXPECT_EQ(ship.GetFreezeCooldown(), atStart - 1) << "first frame at " << start;
    platform::SetManualTicks(start + 26);  // may wrap round past 0
    game.Frame();
    EXPECT_EQ(ship.GetFreezeCooldown(), atStart - 2) << "second tick after " << start;
  }
}

// The game's loop draws one frame per tick and rests until the next one is due: over 500 frames
// the clock moves on by exactly 26 ms a frame, and every frame has run a tick (the bomb finder,
// which beeps every 31 ticks, has counted them). That is 38.5 ticks a second, whatever the pace of
// the display's flips.
TEST(Engine, TheLoopRunsATickEvery26MillisecondsAndRestsInBetween) {
  constexpr int kFrames = 500;
  CGameHarness game(kStateMission2);
  game.ParkBodies();
  const std::uint32_t start = platform::GetTickCount();
  int frames = 0;
  RunEventLoop(game.Input(), [&] {
    PlayOneFrame(game.Engine());
    if (++frames == kFrames) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  EXPECT_EQ(frames, kFrames + 1);  // the frame after the quit request
  EXPECT_EQ(platform::GetTickCount() - start, 26u * (kFrames + 1));
  ASSERT_FALSE(game.GameOver());
  // The first tick beeps and sets the timer to 30; every tick after counts it down, and the tick
  // that finds it at 0 beeps again.
  EXPECT_EQ(game.BeepTimer(), 30 - kFrames % 31);
}

// A frame that takes longer than a tick does not slow the world: the ticks that fell due while
// it was drawn run in the next frames, so the world stays on its 26 ms schedule and frames drop
// instead. A frame slower still runs the most a frame may, and a stall (a stopped process) is not
// made up: the frame after it runs one tick. The clock is the test's own; a frame's cost is the
// time it moves on while the frame is drawn.
TEST(Engine, FramesSlowerThanATickKeepTheWorldsPaceAndAStallIsDropped) {
  constexpr int kFrames = 300;
  constexpr std::uint32_t kTickPeriod = CEngine::kTickMilliseconds + 1;
  constexpr int kMost = static_cast<int>(CEngine::kMostTicksPerFrame);
  constexpr int kBeepPeriod = 31;  // the bomb finder's timer runs round in 31 ticks
  enum class Pace { kOnSchedule, kMostEachFrame, kOneEachFrame };
  struct Case {
    std::uint32_t frameMs;  // the time one frame takes to draw
    Pace pace;
  };
  const Case cases[] = {
      {0, Pace::kOnSchedule},     {26, Pace::kOnSchedule},     {31, Pace::kOnSchedule},
      {37, Pace::kOnSchedule},    {60, Pace::kOnSchedule},     {140, Pace::kOnSchedule},
      {200, Pace::kMostEachFrame}, {1000, Pace::kOneEachFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameMs << " ms a frame");
    CGameHarness game(kStateMission2);
    game.ParkBodies();
    CEngine& engine = game.Engine();
    const std::uint32_t start = platform::GetTickCount();
    int ticks = 0, mostInAFrame = 0;
    int timer = game.BeepTimer();
    for (int frame = 0; frame < kFrames; ++frame) {
      engine.RunFrame();
      // Every frame runs fewer ticks than the timer's round, so its count is its change.
      const int ran = (timer - game.BeepTimer() + kBeepPeriod) % kBeepPeriod;
      timer = game.BeepTimer();
      ticks += ran;
      mostInAFrame = std::max(mostInAFrame, ran);
      if (frame == kFrames - 1) break;
      platform::SetManualTicks(platform::GetTickCount() + c.frameMs);
      engine.WaitForNextTick();
    }
    ASSERT_FALSE(game.GameOver());
    const std::uint32_t lastFrame = platform::GetTickCount() - start;
    switch (c.pace) {
      case Pace::kOnSchedule:
        // The first frame's tick, and one for each tick's time since.
        EXPECT_EQ(ticks, 1 + static_cast<int>(lastFrame / kTickPeriod));
        break;
      case Pace::kMostEachFrame:
        EXPECT_EQ(ticks, 1 + kMost * (kFrames - 1));
        break;
      case Pace::kOneEachFrame:
        EXPECT_EQ(ticks, kFrames);
        break;
    }
    EXPECT_LE(mostInAFrame, kMost);
    if (c.frameMs <= kTickPeriod) {
      EXPECT_EQ(mostInAFrame, 1) << "one tick a frame";
    }
  }
}

namespace {
void Press(CGameHarness& game, SDLKey key) {
  game.Key(key, true);
  game.Key(key, false);
}
}  // namespace

// A pause holds the world: while paused no tick runs however far the clock moves, no counter
// advances (the escape arrow's blink included), and "PAUSED" stands in the middle of the frame.
// After it the world goes on exactly as in a game that was never paused, one tick a frame.
TEST(Engine, APauseHoldsTheWorldWhichGoesOnAfterItAsIfNeverPaused) {
  constexpr int kBefore = 70, kPaused = 40, kAfter = 30;
  const SDLKey pauseKeys[] = {SDLK_p, SDLK_PAUSE};
  std::vector<std::uint64_t> unpaused;
  {
    CGameHarness game(kStateEscape);
    game.Key(SDLK_d, true);
    game.Button(true, 600, 200);
    for (int i = 0; i < kBefore + 2 * kAfter; ++i) {
      game.Tick();
      unpaused.push_back(WorldDigest(game));
    }
  }
  CGameHarness game(kStateEscape);
  game.Key(SDLK_d, true);
  game.Button(true, 600, 200);
  game.Tick(kBefore);
  int ticks = kBefore;
  ASSERT_EQ(WorldDigest(game), unpaused[ticks - 1]);

  for (SDLKey pauseKey : pauseKeys) {
    SCOPED_TRACE(pauseKey == SDLK_p ? "P" : "the Pause key");
    Press(game, pauseKey);
    const int blink = game.ArrowBlink();
    for (int i = 0; i < kPaused; ++i) {
      game.Tick();
      ASSERT_TRUE(game.Engine().IsPaused());
      ASSERT_EQ(WorldDigest(game), unpaused[ticks - 1]) << "paused frame " << i;
      ASSERT_EQ(game.ArrowBlink(), blink) << "paused frame " << i;
    }
    int width = 0, height = 0;
    TTF_Font* font = TTF_OpenFont(CDraw::kFontFile, CDraw::kSmallFontPoints);
    ASSERT_EQ(TTF_SizeText(font, "PAUSED", &width, &height), 0);
    TTF_CloseFont(font);
    EXPECT_TRUE(ShowsText(CDraw::kSmallFontPoints, "PAUSED", 0xFFFFFF, (640 - width) / 2,
                          (480 - height) / 2));

    Press(game, pauseKey);
    for (int i = 0; i < kAfter; ++i, ++ticks) {
      game.Tick();
      ASSERT_FALSE(game.Engine().IsPaused());
      ASSERT_EQ(WorldDigest(game), unpaused[ticks]) << "tick " << ticks + 1;
    }
  }
}

// Minimising the window pauses; losing the keyboard's focus alone does not. Screens and a world
// that stands still (the game lost) take no pause.
TEST(Engine, WhatPausesAndWhatIgnoresThePause) {
  struct Case {
    const char* what;
    int state;
    bool lost;
    std::function<void(CGameHarness&)> ask;
    bool paused;
  };
  auto active = [](Uint8 state) {
    return [state](CGameHarness& game) {
      SDL_Event event{};
      event.type = SDL_ACTIVEEVENT;
      event.active.gain = 0;
      event.active.state = state;
      HandleEvent(event, game.Input());
    };
  };
  const Case cases[] = {
      {"P in play", kStateMission1, false, [](CGameHarness& g) { Press(g, SDLK_p); }, true},
      {"the window minimised", kStateMission2, false, active(SDL_APPACTIVE), true},
      {"the keyboard's focus lost", kStateMission2, false, active(SDL_APPINPUTFOCUS), false},
      {"P on the title screen", kStateTitle, false, [](CGameHarness& g) { Press(g, SDLK_p); },
       false},
      {"P on a briefing", kStateBriefingMission1, false,
       [](CGameHarness& g) { Press(g, SDLK_p); }, false},
      {"P once the game is lost", kStateArcade, true, [](CGameHarness& g) { Press(g, SDLK_p); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGameHarness game(c.state);
    game.ParkBodies();
    if (c.lost) game.Player().Damage(game.Player().GetHealth());
    game.Tick(2);
    ASSERT_EQ(game.GameOver(), c.lost);
    c.ask(game);
    game.Tick();
    EXPECT_EQ(game.Engine().IsPaused(), c.paused);
  }
}
