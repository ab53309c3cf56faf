#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "platform/random.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "tests/support/headless_sdl.h"
#include "tests/support/level_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

TEST_F(LevelTest, AFreshLevelHasClearFlagsZeroCountersAndItsWholeCast) {
  struct Case {
    int state;
    float shipX, shipY;
  };
  const Case cases[] = {
      {kStateMission1, 1000.0f, 1000.0f},
      {kStateMission2, 1000.0f, 1000.0f},
      {kStateEscape, 0.0f, 250.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    Start(c.state, false);
    EXPECT_FALSE(GameOver());
    EXPECT_FALSE(MissionComplete());
    EXPECT_EQ(TargetsDown(), 0);
    EXPECT_EQ(BeepTimer(), 0);
    EXPECT_EQ(ArrowBlink(), 0);
    EXPECT_EQ(g_levelMode, 0);
    EXPECT_EQ(Ship().GetHealth(), 100);
    EXPECT_FLOAT_EQ(Ship().GetX(), c.shipX);
    EXPECT_FLOAT_EQ(Ship().GetY(), c.shipY);
    ASSERT_NE(&Stars(), nullptr);
    for (int i = 0; i < kAsteroidCount; ++i) EXPECT_TRUE(Asteroid(i).IsAlive()) << "asteroid " << i;
    for (int i = 0; i < kEnemyCount; ++i) EXPECT_TRUE(Enemy(i).IsAlive()) << "enemy " << i;
    for (int i = 0; i < kTargetCount; ++i) {
      EXPECT_TRUE(Target(i).IsAlive()) << "target " << i;
      EXPECT_EQ(Target(i).GetKind(),
                i == kBombIndex ? COutpost::kKindBomb : COutpost::kKindOutpost);
    }
  }
}

// Where everything starts, in the order the shared random generator lays it out.
std::vector<float> Layout(CStarfield& stars, const std::function<CAsteroid&(int)>& asteroid,
                          const std::function<CEnemy&(int)>& enemy,
                          const std::function<COutpost&(int)>& target) {
  std::vector<float> values;
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    const CStarfield::Star& star = stars.GetStar(i);
    values.insert(values.end(), {static_cast<float>(star.x), static_cast<float>(star.y),
                                 static_cast<float>(star.depth)});
  }
  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid& a = asteroid(i);
    values.insert(values.end(), {a.GetX(), a.GetY(), a.GetVelX(), a.GetVelY()});
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy& e = enemy(i);
    values.insert(values.end(), {e.GetX(), e.GetY(), e.GetVelX(), e.GetVelY()});
  }
  for (int i = 0; i < kTargetCount; ++i) {
    values.insert(values.end(), {target(i).GetX(), target(i).GetY()});
  }
  return values;
}

// Every start lays out the same field: the generator is never seeded, and the stars draw first,
// then the asteroids, the enemies, the outposts and the bomb. A few of each kind are pinned where
// the spawn rules put them with the generator's numbers, worked out by hand.
TEST_F(LevelTest, EveryStartLaysOutTheSameField) {
  auto levelLayout = [this] {
    return Layout(
        Stars(), [this](int i) -> CAsteroid& { return Asteroid(i); },
        [this](int i) -> CEnemy& { return Enemy(i); },
        [this](int i) -> COutpost& { return Target(i); });
  };
  Start(kStateMission2, false);
  auto motion = [](auto& body) {
    return std::vector<float>{body.GetX(), body.GetY(), body.GetVelX(), body.GetVelY()};
  };
  auto place = [](COutpost& target) { return std::vector<float>{target.GetX(), target.GetY()}; };
  EXPECT_EQ(motion(Asteroid(0)), (std::vector<float>{4908, 4439, 1, -2}));
  EXPECT_EQ(motion(Asteroid(14)), (std::vector<float>{5385, 841, -1, 1}));
  EXPECT_EQ(motion(Enemy(0)), (std::vector<float>{1285, 2115, 0, -3}));
  EXPECT_EQ(motion(Enemy(1)), (std::vector<float>{4736, 4230, 0, -2}));
  EXPECT_EQ(motion(Enemy(9)), (std::vector<float>{910, 2884, -3, 1}));
  EXPECT_EQ(place(Target(0)), (std::vector<float>{4079, 4382}));
  EXPECT_EQ(place(Target(3)), (std::vector<float>{3402, 1512}));
  EXPECT_EQ(place(Target(kBombIndex)), (std::vector<float>{4000, 4000}));

  const std::vector<float> first = levelLayout();
  Start(kStateMission2, false);
  EXPECT_EQ(levelLayout(), first);

  TearDown();
  ResetGameGlobals(kStateMission2);
  CStarfield stars;
  stars.Init();
  auto asteroids = std::make_unique<CAsteroid[]>(kAsteroidCount);
  for (int i = 0; i < kAsteroidCount; ++i) asteroids[i].Init();
  auto enemies = std::make_unique<CEnemy[]>(kEnemyCount);
  for (int i = 0; i < kEnemyCount; ++i) enemies[i].Init();
  auto targets = std::make_unique<COutpost[]>(kTargetCount);
  for (int i = 0; i < kOutpostCount; ++i) targets[i].Init(COutpost::kKindOutpost);
  targets[kBombIndex].Init(COutpost::kKindBomb);
  EXPECT_EQ(Layout(
                stars, [&](int i) -> CAsteroid& { return asteroids[i]; },
                [&](int i) -> CEnemy& { return enemies[i]; },
                [&](int i) -> COutpost& { return targets[i]; }),
            first);
}

// Set up in a folder without the game's data, the level says once for each file it reads that it
// could not, naming the file and the folder, and then sets up all the same. The font's own two
// lines come too.
TEST(LevelSetupWithoutData, EachMissingFileIsReportedOnceAndTheLevelStillSetsUp) {
  StartHeadlessSdl();
  ResetGameGlobals(kStateMission2);
  char gameFolder[4096];
  ASSERT_NE(getcwd(gameFolder, sizeof gameFolder), nullptr);
  char emptyFolder[] = "/tmp/voidfall_nodata_XXXXXX";
  ASSERT_NE(mkdtemp(emptyFolder), nullptr);
  ASSERT_EQ(chdir(emptyFolder), 0);

  ReleasePictures();  // so that every picture is looked for here
  auto level = std::make_unique<CLevel>();
  const std::string output = CaptureStdout([&] { level->Init(); });

  ASSERT_EQ(chdir(gameFolder), 0);
  rmdir(emptyFolder);
  ReleasePictures();  // read them from the game folder again for what runs next

  std::vector<std::string> expected = {"TTF_OpenFont: Couldn't open verdana.ttf",
                                       "TTF_OpenFont: Couldn't open verdana.ttf"};
  for (const char* file : {"radar.png", "arrow.png", "escape.png", "gameover2.png",
                           "asteroid8.png", "enemy.png", "blackhole.png", "outpost.png", "bomb.png",
                           "verdana.ttf", "player.png", "ice.png", "bullet.png"}) {
    expected.push_back(std::string("Could not load \"") + file + "\" from " + emptyFolder +
                       ": Couldn't open " + file);
  }
  std::vector<std::string> printed;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  std::sort(expected.begin(), expected.end());
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(CPlayer::Instance()->GetHealth(), 100);
  EXPECT_FLOAT_EQ(CPlayer::Instance()->GetX(), 1000.0f);

  level.reset();
  // Give the drawing its fonts back for whatever runs next in this process.
  ASSERT_TRUE(CDraw::Instance()->OpenFonts());
}

}  // namespace
