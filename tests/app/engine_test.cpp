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
#include "bodies/outpost.h"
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
    game.Engine().PlayOneFrame();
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

// The pause screen's panel, its border and its lines of the small font, one every 20 pixels,
// its three parts 10 pixels apart.
constexpr int kPanelX = 20, kPanelY = 63, kPanelWidth = 600, kPanelHeight = 354;
constexpr int kPanelBorder = 2;
constexpr std::uint32_t kPanelColour = 0x0A0E1C;
constexpr int kPanelTextX = 40, kPanelTextY = 75;
constexpr int kLineStep = 20, kPartGap = 10;
constexpr int kControlLines = 7;
constexpr const char* kGoOn = "Press P or Pause to go on (Start or Back on the pad).";
const std::vector<const char*> kEscapeHowToWin = {
    "Mission 12, Task: Escape!",
    "Fly right along the narrow field to the exit square near",
    "x 5100, where the blinking arrow points, and reach the ending."};

bool InPanel(int x, int y) {
  return x >= kPanelX && x < kPanelX + kPanelWidth && y >= kPanelY && y < kPanelY + kPanelHeight;
}

// The paused frame is a screen to read: "PAUSED" centred at the top of a dark panel, the
// mission's goal and how to win it in `howToWin`'s lines under it, and how to go on at its
// foot. Nothing of the world shows in the panel, whose inside holds only its own colour and the
// white of its lines, with a clear margin on the right; round it the world is darkened to a quarter.
::testing::AssertionResult ShowsThePauseScreen(CGameHarness& game,
                                               const std::vector<const char*>& howToWin) {
  int width = 0, height = 0;
  TTF_Font* font = TTF_OpenFont(CDraw::kFontFile, CDraw::kSmallFontPoints);
  if (!font || TTF_SizeText(font, "PAUSED", &width, &height) != 0) {
    if (font) TTF_CloseFont(font);
    return ::testing::AssertionFailure() << "the font cannot be measured";
  }
  TTF_CloseFont(font);
  auto result = ShowsText(CDraw::kSmallFontPoints, "PAUSED", 0xFFFFFF,
                          kPanelX + (kPanelWidth - width) / 2, kPanelTextY);
  if (!result) return result << " (the heading)";
  int y = kPanelTextY + kLineStep + kPartGap;
  for (const char* line : howToWin) {
    result = ShowsText(CDraw::kSmallFontPoints, line, 0xFFFFFF, kPanelTextX, y);
    if (!result) return result;
    y += kLineStep;
  }
  y += kPartGap + kControlLines * kLineStep + kPartGap;
  result = ShowsText(CDraw::kSmallFontPoints, kGoOn, 0xFFFFFF, kPanelTextX, y);
  if (!result) return result;

  constexpr int kRightMargin = 20;
  for (int py = 0; py < 480; ++py) {
    for (int px = 0; px < 640; ++px) {
      const std::uint32_t pixel = game.Pixel(px, py);
      const bool inside = InPanel(px, py) && px >= kPanelX + kPanelBorder &&
                          px < kPanelX + kPanelWidth - kPanelBorder &&
                          py >= kPanelY + kPanelBorder && py < kPanelY + kPanelHeight - kPanelBorder;
      if (inside && pixel != kPanelColour &&
          (pixel != 0xFFFFFF || px >= kPanelX + kPanelWidth - kPanelBorder - kRightMargin)) {
        return ::testing::AssertionFailure()
               << "the panel shows " << std::hex << pixel << std::dec << " at " << px << ", " << py;
      }
      if (!InPanel(px, py) && (pixel & 0xC0C0C0) != 0) {
        return ::testing::AssertionFailure() << "the world is not darkened at " << px << ", " << py;
      }
    }
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

// A pause holds the world: while paused no tick runs however far the clock moves, no counter
// advances (the escape arrow's blink included), and the pause screen stands over the still
// world. After it the world goes on exactly as in a game that was never paused, one tick a frame.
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
    EXPECT_TRUE(ShowsThePauseScreen(game, kEscapeHowToWin));

    Press(game, pauseKey);
    for (int i = 0; i < kAfter; ++i, ++ticks) {
      game.Tick();
      ASSERT_FALSE(game.Engine().IsPaused());
      ASSERT_EQ(WorldDigest(game), unpaused[ticks]) << "tick " << ticks + 1;
    }
  }
}

// Each program's pause screen tells its mission's goal and how to win it in the words of the
// README's table, every line inside the panel; a play state without such words shows its task.
TEST(Engine, ThePauseScreenTellsEachMissionsGoalAndHowToWinIt) {
  struct Case {
    int state;
    std::vector<const char*> howToWin;
  };
  const Case cases[] = {
      {kStateMission1,
       {"Mission 1: Destroy the four outposts indicated on the radar.",
        "The four cyan dots on the radar are the outposts. Wear each",
        "down with the plasma gun (fifteen hits each); the number at",
        "the top left counts them."}},
      {kStateMission2,
       {"Mission 2: Find the hidden bomb.",
        "The bomb is not on the radar. Listen: a beep every 31 ticks",
        "comes from the side the bomb lies on, left or right ear, and",
        "its pitch is high when the bomb lies lower down the field",
        "than you, low otherwise. Fly there and destroy it with the",
        "freeze gun (fifteen hits)."}},
      {kStateEscape, kEscapeHowToWin},
      {kStateArcade,
       {"Arcade Mode: Try to get the best score!",
        "No end but the loss of your ship: destroyed enemies start",
        "again elsewhere, and the score at the top left counts 20",
        "points for an enemy and 5 for an asteroid. Play for the best", "score."}},
      {kStateTaskFreezeTheCannons, {"Task: Freeze the plasma cannons."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    CGameHarness game(c.state);
    game.Tick(3);
    Press(game, SDLK_p);
    game.Tick();
    ASSERT_TRUE(game.Engine().IsPaused());
    EXPECT_TRUE(ShowsThePauseScreen(game, c.howToWin));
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

// The key marked Q on a French keyboard lies in the place of A, where it thrusts: it quits where
// the world stands still (the game lost, a mission complete, the ending and the other screens),
// and neither in play nor in a pause, from which play goes on.
TEST(Engine, TheKeyMarkedQInAThrustPlaceQuitsOnlyWhereTheWorldStandsStill) {
  struct Case {
    const char* what;
    int state;
    std::function<void(CGameHarness&)> arrange;
    bool quits;
  };
  const auto nothing = [](CGameHarness&) {};
  const Case cases[] = {
      {"in play", kStateMission1, nothing, false},
      {"paused", kStateMission1, [](CGameHarness& g) { Press(g, SDLK_p); }, false},
      {"the game lost", kStateArcade,
       [](CGameHarness& g) { g.Player().Damage(g.Player().GetHealth()); }, true},
      {"Mission 1 complete", kStateMission1,
       [](CGameHarness& g) {
         for (int i = 0; i < kOutpostCount; ++i) g.Target(i).Damage(g.Target(i).GetHealth());
       },
       true},
      {"the ending", kStateEnding, nothing, true},
      {"the title screen", kStateTitle, nothing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGameHarness game(c.state);
    game.ParkBodies();
    game.Tick();
    c.arrange(game);
    game.Tick();
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_a;
    event.key.keysym.unicode = 'q';
    EXPECT_EQ(HandleEvent(event, game.Input()), c.quits);
  }
}
