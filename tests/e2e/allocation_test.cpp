// Play allocates nothing: every pool is fixed at set-up, pictures are read once, and a line of
// text is rendered when it first appears and then kept. Counted with a replacement of the C
// library's allocation functions, over the real engine's ticks and frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "app/engine.h"
#include "bodies/enemy.h"
#include "bodies/player.h"
#include "level/level.h"
#include "rules/arcade_best.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_harness.h"
#include "tests/support/scripted_pilot.h"

namespace {
constexpr int kTicks = 400;
constexpr int kNoBestKept = -1;

// What decides the lines of text a frame shows: the mission's texts, the health figure and its
// colour, the weapon line, the outpost counter, the score and the game-over lines.
using Texts = std::tuple<int, int, int, int, int, bool>;
Texts TextsOf(CGameHarness& game) {
  return Texts{game.State(),
               game.Player().GetHealth(),
               game.Player().GetWeapon(),
               game.TargetsDown(),
               g_score,
               game.GameOver()};
}

struct Counts {
  long tickAllocations = 0;
  long frameAllocations = 0;  // in frames that show the texts of the frame before
  int framesCounted = 0;
};

// Busy play: the enemies brought round the ship, where they hunt it, fire and explode, while the
// scripted pilot steers, switches guns and fires.
Counts PlayBusily(int state, int storedBest = kNoBestKept) {
  CGameHarness game(state);
  if (storedBest != kNoBestKept) g_arcadeBest.Keep(storedBest);
  game.Frame();  // the first frame: its tick, and its texts rendered
  const float shipX = game.Player().GetX(), shipY = game.Player().GetY();
  for (int i = 0; i < kEnemyCount; ++i) {
    const double angle = 2 * 3.14159265358979 * i / kEnemyCount;
    game.Enemy(i).SetX(shipX + static_cast<float>(300 * std::cos(angle)));
    game.Enemy(i).SetY(shipY + static_cast<float>(300 * std::sin(angle)));
  }
  CScriptedPilot pilot(state);
  Counts counts;
  Texts shown = TextsOf(game);
  for (int tick = 1; tick <= kTicks; ++tick) {
    pilot.Play(game, tick);
    allocation_counter::Start();
    game.Level().Update();
    counts.tickAllocations += allocation_counter::Stop();

    // The clock stands still, so this frame draws and flips without a tick of its own.
    allocation_counter::Start();
    game.Frame();
    const long frameAllocations = allocation_counter::Stop();
    if (TextsOf(game) == shown) {
      counts.frameAllocations += frameAllocations;
      ++counts.framesCounted;
    }
    shown = TextsOf(game);
  }
  return counts;
}
}  // namespace

// No tick allocates, and no frame that shows the same texts as the frame before it. (A frame
// whose health figure, counter or score has just changed renders that one line.)
TEST(Allocations, BusyPlayAllocatesNothingAfterTheFirstFrame) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "this build's allocator cannot be counted";
  for (int state : {kStateMission1, kStateMission2, kStateEscape, kStateArcade}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    const Counts counts = PlayBusily(state);
    EXPECT_EQ(counts.tickAllocations, 0);
    EXPECT_EQ(counts.frameAllocations, 0);
    EXPECT_GT(counts.framesCounted, kTicks * 3 / 4);
  }
}

// The arcade program keeps a best and shows it under the score; the line changes only with the
// score once the score has passed it, so it allocates only in the frames where the score changed.
TEST(Allocations, TheArcadeShowingItsBestAllocatesNothingAfterTheFirstFrame) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "this build's allocator cannot be counted";
  constexpr int kStoredBest = 10;  // passed by the first enemy destroyed
  const Counts counts = PlayBusily(kStateArcade, kStoredBest);
  const int finalScore = g_score;
  g_arcadeBest.Forget();
  EXPECT_GT(finalScore, kStoredBest) << "the score never passed the best";
  EXPECT_EQ(counts.tickAllocations, 0);
  EXPECT_EQ(counts.frameAllocations, 0);
  EXPECT_GT(counts.framesCounted, kTicks * 3 / 4);
}

// The pause screen's lines are rendered in its first frame and kept with the field's: the frames
// after it allocate nothing, and neither do the frames of a second pause after play went on.
TEST(Allocations, APausedGameAllocatesNothingAfterItsFirstPausedFrame) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "this build's allocator cannot be counted";
  constexpr int kPausedFrames = 50;
  for (int state : {kStateMission1, kStateMission2, kStateEscape, kStateArcade}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    CGameHarness game(state);
    game.Tick(2);
    for (int pause = 0; pause < 2; ++pause) {
      game.Key(SDLK_p, true);
      game.Key(SDLK_p, false);
      game.Frame();  // the first paused frame, which renders the panel's lines the first time
      ASSERT_TRUE(game.Engine().IsPaused());
      allocation_counter::Start();
      for (int frame = 0; frame < kPausedFrames; ++frame) game.Frame();
      EXPECT_EQ(allocation_counter::Stop(), 0) << "pause " << pause + 1;
      game.Key(SDLK_p, true);
      game.Key(SDLK_p, false);
      game.Tick(2);
      ASSERT_FALSE(game.Engine().IsPaused());
    }
  }
}
