#include "bodies/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bodies/player.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/bodies/entity_fixture.h"
#include "tests/support/headless_sdl.h"

namespace {

class EnemyTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    enemy.Init();
  }

  // A fresh game in `state` with a fresh enemy.
  void Restart(int state) {
    StartGame(state);
    enemy.Init();
  }

  void Place(float x, float y, float velX, float velY) {
    enemy.SetX(x);
    enemy.SetY(y);
    enemy.SetVelX(velX);
    enemy.SetVelY(velY);
  }

  // Far from every enemy placed by these tests, so none of them hunts.
  void SendShipAway() {
    CPlayer::Instance()->SetX(30000.0f);
    CPlayer::Instance()->SetY(30000.0f);
  }

  // Whether the tick just run launched a black hole: a shot launched in a tick has flown once in
  // that same tick, so it alone has one tick less than a full life.
  bool LaunchedThisTick() {
    for (int i = 0; i < CEnemy::kShotCount; ++i) {
      const CBlackHole& shot = enemy.GetShot(i);
      if (shot.IsActive() && shot.GetLife() == CBlackHole::kLifetime - 1) return true;
    }
    return false;
  }

  CEnemy enemy;
};

TEST_F(EnemyTest, StartsInsideTheFieldOfTheStateItIsSetUpIn) {
  struct Case {
    int state;
    float lowestY, highestY;
  };
  for (const Case& c : {Case{kStateMission2, 500, 4499}, Case{kStateEscape, 0, 749},
                        Case{kStateArcade, 500, 4499}}) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state);
    Restart(c.state);
    for (int i = 0; i < 30; ++i) {
      enemy.Init();
      EXPECT_TRUE(enemy.IsAlive());
      EXPECT_EQ(enemy.GetHealth(), 100);
      EXPECT_GE(enemy.GetX(), 500.0f);
      EXPECT_LE(enemy.GetX(), 5499.0f);
      EXPECT_GE(enemy.GetY(), c.lowestY);
      EXPECT_LE(enemy.GetY(), c.highestY);
      for (int shot = 0; shot < CEnemy::kShotCount; ++shot) {
        EXPECT_FALSE(enemy.GetShot(shot).IsActive());
      }
    }
  }
}

// The ship rests at (1000, 1000). Inside the detection square, 500 pixels either way and strict,
// the enemy steers straight at the ship's corner at 4 pixels a tick, or at 1 inside the inner
// square of 100; outside it coasts on. Positions are whole pixels cut toward zero.
TEST_F(EnemyTest, HuntsTheShipOnlyInsideTheDetectionSquare) {
  struct Case {
    float x, y;
    bool hunting;
    float velX, velY;    // after the tick
    float newX, newY;    // after the tick
  };
  const float kCoastX = 0.5f, kCoastY = -0.5f;
  const Case cases[] = {
      {1500, 1000, false, kCoastX, kCoastY, 1500, 999},
      {500, 1000, false, kCoastX, kCoastY, 500, 999},
      {1000, 1500, false, kCoastX, kCoastY, 1000, 1499},
      {1000, 500, false, kCoastX, kCoastY, 1000, 499},
      {1499, 1000, true, -4, 0, 1495, 1000},
      {501, 1000, true, 4, 0, 505, 1000},
      {1000, 1499, true, 0, -4, 1000, 1495},
      {1000, 501, true, 0, 4, 1000, 505},
      // The detection area is a square, not a circle.
      {1499, 1499, true, -4 / std::sqrt(2.0f), -4 / std::sqrt(2.0f), 1496, 1496},
      {1300, 1400, true, -2.4f, -3.2f, 1297, 1396},
      // The inner square is strict as well.
      {1100, 1000, true, -4, 0, 1096, 1000},
      {1099, 1000, true, -1, 0, 1098, 1000},
      {1030, 1040, true, -0.6f, -0.8f, 1029, 1039},
      // A crawl toward greater x and y is cut away entirely.
      {970, 960, true, 0.6f, 0.8f, 970, 960},
      // Right on the ship's corner there is no direction: it holds still.
      {1000, 1000, true, 0, 0, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enemy at (" << c.x << ", " << c.y << ")");
    Place(c.x, c.y, kCoastX, kCoastY);
    enemy.Update(Asteroids());
    EXPECT_EQ(enemy.IsHunting(), c.hunting);
    ASSERT_TRUE(std::isfinite(enemy.GetVelX()) && std::isfinite(enemy.GetVelY()));
    EXPECT_NEAR(enemy.GetVelX(), c.velX, 1e-5);
    EXPECT_NEAR(enemy.GetVelY(), c.velY, 1e-5);
    EXPECT_EQ(enemy.GetX(), c.newX);
    EXPECT_EQ(enemy.GetY(), c.newY);
  }
}

TEST_F(EnemyTest, UpdateReportsThePositionAfterTheMove) {
  Place(1300, 1400, 0, 0);
  const Point reported = enemy.Update(Asteroids());
  EXPECT_EQ(reported.x, 1297);
  EXPECT_EQ(reported.y, 1396);
}

// The ordinary field is 5000 by 5000; the escape field is 750 high and has no left edge, so an
// enemy that leaves it on the left flies on. A coordinate equal to the bound stays.
TEST_F(EnemyTest, WrapsByTheFieldOfTheCurrentState) {
  struct Case {
    int state;
    float x, y, velX;
    float expectedX, expectedY;
  };
  const Case cases[] = {
      {kStateMission2, 5000, 2000, 0, 5000, 2000}, {kStateMission2, 5001, 2000, 0, 0, 2000},
      {kStateMission2, -1, 2000, 0, 5000, 2000},   {kStateMission2, 2000, 5000, 0, 2000, 5000},
      {kStateMission2, 2000, 5001, 0, 2000, 0},    {kStateMission2, 2000, -1, 0, 2000, 5000},
      {kStateMission1, 4999, 2000, 3, 0, 2000},    {kStateArcade, 1, 2000, -2, 5000, 2000},
      {kStateEscape, 0, 300, -1, -1, 300},         {kStateEscape, -4000, 300, 0, -4000, 300},
      {kStateEscape, 5001, 300, 0, 5001, 300},     {kStateEscape, 15000, 300, 0, 15000, 300},
      {kStateEscape, 15001, 300, 0, 0, 300},       {kStateEscape, 2000, 750, 0, 2000, 750},
      {kStateEscape, 2000, 751, 0, 2000, 0},       {kStateEscape, 2000, 3000, 0, 2000, 0},
      {kStateEscape, 2000, -1, 0, 2000, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << ", from (" << c.x << ", " << c.y
                                      << ") at " << c.velX);
    CGameState::Instance()->SetState(c.state);
    SendShipAway();
    Place(c.x, c.y, c.velX, 0);
    enemy.Update(Asteroids());
    EXPECT_EQ(enemy.GetX(), c.expectedX);
    EXPECT_EQ(enemy.GetY(), c.expectedY);
  }
}

// The countdown starts at 90 and runs only while hunting: a fresh enemy fires on its 91st tick
// of hunting and then every 91 ticks.
TEST_F(EnemyTest, FiresOnEveryNinetyFirstTickOfHunting) {
  std::vector<int> launches;
  for (int tick = 1; tick <= 300; ++tick) {
    Place(1300, 1000, 0, 0);  // held in range, 300 pixels right of the ship
    enemy.Update(Asteroids());
    if (LaunchedThisTick()) launches.push_back(tick);
  }
  EXPECT_EQ(launches, (std::vector<int>{91, 182, 273}));
}

// Leaving the detection square or being frozen stops the countdown where it stands; the hunt
// then picks it up again.
TEST_F(EnemyTest, FireCountdownPausesWhileOutOfRangeOrFrozen) {
  struct Case {
    const char* pause;
    int pauseTicks;
  };
  for (const Case& c : {Case{"out of range", 100}, Case{"frozen", CEnemy::kFreezeTicks}}) {
    SCOPED_TRACE(c.pause);
    Restart(kStateMission2);
    const bool frozen = c.pauseTicks == CEnemy::kFreezeTicks;
    std::vector<int> launches;
    for (int tick = 1; tick <= 50 + c.pauseTicks + 150; ++tick) {
      const bool pausing = tick > 50 && tick <= 50 + c.pauseTicks;
      if (frozen && tick == 51) enemy.Freeze();
      CPlayer::Instance()->SetX(!frozen && pausing ? 30000.0f : kShipX);
      Place(1300, 1000, 0, 0);
      enemy.Update(Asteroids());
      if (LaunchedThisTick()) launches.push_back(tick);
    }
    // 50 ticks of hunting before the pause, 41 after it.
    EXPECT_EQ(launches, (std::vector<int>{50 + c.pauseTicks + 41, 50 + c.pauseTicks + 132}));
  }
}

TEST_F(EnemyTest, FireUsesTheFirstIdleShotAndNothingWhenAllTwentyFly) {
  Place(3000, 3000, 0, 0);
  for (int i = 0; i < 5; ++i) enemy.GetShot(i).Place(50000, 50000, 0, 0, 60);
  enemy.Fire();
  EXPECT_TRUE(enemy.GetShot(5).IsActive());
  EXPECT_EQ(enemy.GetShot(5).GetX(), 2984.0f);  // centred on the enemy
  EXPECT_FALSE(enemy.GetShot(6).IsActive());

  for (int i = 0; i < CEnemy::kShotCount; ++i) enemy.GetShot(i).Place(50000, 50000, 0, 0, 60);
  enemy.Fire();
  for (int i = 0; i < CEnemy::kShotCount; ++i) {
    EXPECT_EQ(enemy.GetShot(i).GetX(), 50000.0f);
    EXPECT_EQ(enemy.GetShot(i).GetLife(), 60);
  }
}

// Two plasma hits of 50, or five collisions of 20: the hit that brings health to exactly 0
// destroys the enemy with 20 points and a burst of 100 explosion particles round its place.
// In the arcade mode and the escape mission it starts again elsewhere at once; in the missions
// it stays dead where it was.
TEST_F(EnemyTest, DestroyedWhenHealthReachesZero) {
  struct Case {
    int state;
    int damage;
    int hits;
    bool aliveAfter;
  };
  const Case cases[] = {
      {kStateMission1, 50, 2, false}, {kStateMission2, 20, 5, false},
      {kStateEscape, 50, 2, true},    {kStateArcade, 100, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << ", hits of " << c.damage);
    Restart(c.state);
    Place(2222, 3333, 2.9f, -2.9f);
    for (int hit = 1; hit < c.hits; ++hit) enemy.Damage(c.damage);
    EXPECT_EQ(enemy.GetHealth(), 100 - c.damage * (c.hits - 1));
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(enemy.GetParticles().CountInUse(), 0);

    enemy.Damage(c.damage);
    EXPECT_EQ(g_score, 20);
    EXPECT_EQ(enemy.GetHealth(), 100);
    EXPECT_EQ(enemy.IsAlive(), c.aliveAfter);
    const CParticleSystem& particles = enemy.GetParticles();
    ASSERT_EQ(particles.CountInUse(), 100);
    for (int i = 0; i < 100; ++i) {
      const CParticleSystem::Particle& p = particles.GetParticle(i);
      EXPECT_EQ(p.mode, CParticleSystem::kModeFlicker);
      EXPECT_EQ(p.period, 15);
      EXPECT_GE(p.colour, 32);
      EXPECT_LE(p.colour, 47);
      EXPECT_LE(std::fabs(p.x - 2222.0f), 4.0f);
      EXPECT_LE(std::fabs(p.y - 3333.0f), 4.0f);
    }
    if (c.aliveAfter) {
      EXPECT_FALSE(enemy.GetX() == 2222.0f && enemy.GetY() == 3333.0f);
      EXPECT_GE(enemy.GetX(), 500.0f);
      EXPECT_LT(enemy.GetX(), 4500.0f);
      EXPECT_GE(enemy.GetY(), 500.0f);
      EXPECT_LT(enemy.GetY(), 4500.0f);
    } else {
      EXPECT_EQ(enemy.GetX(), 2222.0f);
      EXPECT_EQ(enemy.GetY(), 3333.0f);
    }
  }
}

// A dead enemy no longer moves, hunts or fires, but its black holes fly on and its explosion
// burns out.
TEST_F(EnemyTest, DeadEnemyStaysButItsShotsAndParticlesGoOn) {
  Place(1300, 1000, 2, 0);  // in range of the ship
  enemy.Fire();
  enemy.Damage(100);
  ASSERT_FALSE(enemy.IsAlive());
  const CBlackHole& shot = enemy.GetShot(0);
  const float shotX = shot.GetX();

  bool launched = false;
  for (int tick = 1; tick <= 200; ++tick) {
    const Point reported = enemy.Update(Asteroids());
    ASSERT_EQ(reported.x, 1300) << "tick " << tick;
    ASSERT_EQ(reported.y, 1000) << "tick " << tick;
    // The shot fired above has its first flight in tick 1.
    if (tick > 1) launched |= LaunchedThisTick();
    if (tick <= 15) {
      EXPECT_EQ(enemy.GetParticles().CountInUse(), tick < 15 ? 100 : 0) << "tick " << tick;
    }
    // The shot needs about 24 ticks to reach the ship.
    if (tick == 15) {
      EXPECT_NEAR(shot.GetX(), shotX + 15 * shot.GetVelX(), 1e-3);
    }
  }
  EXPECT_FALSE(launched);
}

// Frozen for 200 ticks: no move and no hunt, though its shots fly on and damage still counts.
TEST_F(EnemyTest, FrozenEnemyHoldsStillForTwoHundredTicksButCanBeDestroyed) {
  SendShipAway();
  Place(2000, 2000, 2, 0);
  enemy.Fire();
  const float shotX = enemy.GetShot(0).GetX();
  enemy.Freeze();
  for (int tick = 0; tick < CEnemy::kFreezeTicks; ++tick) enemy.Update(Asteroids());
  EXPECT_EQ(enemy.GetX(), 2000.0f);
  EXPECT_NE(enemy.GetShot(0).GetX(), shotX);
  enemy.Update(Asteroids());
  EXPECT_EQ(enemy.GetX(), 2002.0f);

  enemy.Freeze();
  enemy.Damage(50);
  enemy.Damage(50);
  EXPECT_FALSE(enemy.IsAlive());
  EXPECT_EQ(g_score, 20);
}

TEST_F(EnemyTest, IsDrawnAtItsPlaceWithItsExplosionOnTop) {
  constexpr std::uint32_t kBackground = 0x203040;
  // (1010 - 1000 + 304, 1020 - 1000 + 224)
  Place(1010, 1020, 0, 0);
  FillScreen(kBackground);
  enemy.Draw();
  EXPECT_TRUE(ShowsPicture("enemy.png", true, 0, 314, 244, kBackground));

  int windowX = 0, windowY = 0;
  ASSERT_TRUE(FindShownPixel("enemy.png", true, 0, 314, 244, kBackground, &windowX, &windowY));
  // A step-mode particle of range 2 keeps its first colour, 144, for a while.
  enemy.GetParticles().AddParticle(CParticleSystem::kModeStep, 2, 10, windowX - 304 + 1000,
                                   windowY - 224 + 1000, 0, 0);
  FillScreen(kBackground);
  enemy.Draw();
  EXPECT_EQ(ScreenPixel(windowX, windowY), 144u);
}

}  // namespace
