// The arcade's best score on screen: "Best: N" under the score while the program keeps a best,
// growing with the score once it passes the stored best, and "New best score!" under the game-over
// lines when the lost run beat it. Nothing of it shows in the missions, nor while no best is kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "rules/arcade_best.h"
#include "tests/support/level_fixture.h"
#include "tests/support/text_check.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGameOverBlue = 0x0000FF;
constexpr int kSmallPoints = 16, kLargePoints = 32;
constexpr int kBestX = 50, kBestY = 70;       // under the score at (50, 50)
constexpr int kGameOverX = 270, kGameOverY = 225;

class ArcadeBestDrawTest : public LevelTest {
 protected:
  void TearDown() override {
    g_arcadeBest.Forget();
    LevelTest::TearDown();
  }
  // A settled game in `state` with the ship far from everything; `stored` is the best the
  // program read (negative: it keeps none), `score` the run's score.
  void Arrange(int state, int stored, int score) {
    Start(state);
    Game().Frame();
    PlaceShip(4900.0f, 100.0f);
    if (stored >= 0) g_arcadeBest.Keep(stored);
    g_score = score;
  }
  // Pixels of `colour` in the window's area from (left, top), `width` by `height`.
  static int Count(std::uint32_t colour, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) count += ScreenPixel(x, y) == colour;
    }
    return count;
  }
};
}  // namespace

TEST_F(ArcadeBestDrawTest, TheArcadeShowsItsBestUnderTheScore) {
  struct Case {
    const char* name;
    int state;
    int stored;         // negative: no best kept
    int score;
    const char* shown;  // nullptr: nothing under the score
  };
  const Case cases[] = {
      {"the stored best", kStateArcade, 120, 40, "Best: 120"},
      {"a score equal to it", kStateArcade, 120, 120, "Best: 120"},
      {"a score past it", kStateArcade, 120, 345, "Best: 345"},
      {"no best yet", kStateArcade, 0, 0, "Best: 0"},
      {"no best kept", kStateArcade, -1, 40, nullptr},
      {"a mission", kStateMission1, 120, 40, nullptr},
      {"the escape mission", kStateEscape, 120, 40, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.state, c.stored, c.score);
    Game().Frame();
    const int line = FontLineSkip(kSmallPoints);
    if (c.shown) {
      EXPECT_TRUE(ShowsText(kSmallPoints, c.shown, kWhite, kBestX, kBestY));
    } else {
      // Up to the health figure at x 200.
      EXPECT_EQ(Count(kWhite, kBestX, kBestY, 150, line), 0);
    }
    g_arcadeBest.Forget();
  }
}

// On game over the note comes only for a run that beat the best the program started with.
TEST_F(ArcadeBestDrawTest, ALostRunThatBeatTheBestSaysSoUnderTheGameOverLines) {
  struct Case {
    const char* name;
    int state;
    int stored;
    int score;
    bool note;
  };
  const Case cases[] = {
      {"beaten", kStateArcade, 120, 200, true},
      {"beaten from no best", kStateArcade, 0, 5, true},
      {"equalled", kStateArcade, 120, 120, false},
      {"not reached", kStateArcade, 120, 60, false},
      {"no best kept", kStateArcade, -1, 200, false},
  };
  const int line = FontLineSkip(kLargePoints);
  const int noteY = kGameOverY + 2 * line;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.state, c.stored, c.score);
    Ship().Damage(100);
    Game().Tick();
    ASSERT_TRUE(GameOver());
    EXPECT_TRUE(ShowsText(kLargePoints, "GAME OVER", kGameOverBlue, kGameOverX, kGameOverY));
    EXPECT_TRUE(
        ShowsText(kLargePoints, "Press Q to Quit", kGameOverBlue, kGameOverX, kGameOverY + line));
    if (c.note) {
      EXPECT_TRUE(ShowsText(kLargePoints, "New best score!", kGameOverBlue, kGameOverX, noteY));
    } else {
      EXPECT_EQ(Count(kGameOverBlue, 0, noteY, 640, line), 0);
    }
    g_arcadeBest.Forget();
  }
}
