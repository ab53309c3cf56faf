#include "bodies/asteroid.h"

#include <gtest/gtest.h>

#include "bodies/player.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/score.h"
#include "tests/bodies/entity_fixture.h"

namespace {

class AsteroidTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    rock.Init();
  }

  // Puts the rock at (x, y) with the given velocity.
  void Place(float x, float y, float velX, float velY) {
    rock.SetX(x);
    rock.SetY(y);
    rock.SetVelX(velX);
    rock.SetVelY(velY);
  }

  CAsteroid rock;
};

TEST_F(AsteroidTest, StartsAliveWithFullHealthInsideItsStartArea) {
  // Set up many times over, so the random draws cover the ranges.
  for (int i = 0; i < 50; ++i) {
    rock.Init();
    EXPECT_TRUE(rock.IsAlive());
    EXPECT_EQ(rock.GetHealth(), 150);
    // x may start beyond the field's right edge; the first move's wrap brings it back.
    EXPECT_GE(rock.GetX(), 500.0f);
    EXPECT_LE(rock.GetX(), 5499.0f);
    EXPECT_GE(rock.GetY(), 500.0f);
    EXPECT_LE(rock.GetY(), 4499.0f);
    for (float velocity : {rock.GetVelX(), rock.GetVelY()}) {
      EXPECT_GE(velocity, -4.0f);
      EXPECT_LE(velocity, 3.0f);
      EXPECT_EQ(velocity, static_cast<float>(static_cast<int>(velocity)));
    }
  }
}

// The field wraps only past its edges: a coordinate equal to the width or height stays. The
// escape field is 15000 by 1250; rocks set up for the ordinary field are pulled in on its first
// tick.
TEST_F(AsteroidTest, WrapsStrictlyPastTheEdgesOfItsField) {
  struct Case {
    int levelMode;
    float x, y, velX, velY;
    float expectedX, expectedY;
  };
  const Case cases[] = {
      {0, 5000, 2000, 0, 0, 5000, 2000},
      {0, 5001, 2000, 0, 0, 0, 2000},
      {0, -1, 2000, 0, 0, 5000, 2000},
      {0, 4999, 2000, 2, 0, 0, 2000},
      {0, 1, 2000, -2, 0, 5000, 2000},
      {0, 2000, 5000, 0, 0, 2000, 5000},
      {0, 2000, 5001, 0, 0, 2000, 0},
      {0, 2000, -1, 0, 0, 2000, 5000},
      {kEscapeLevelMode, 5001, 600, 0, 0, 5001, 600},
      {kEscapeLevelMode, 15000, 600, 0, 0, 15000, 600},
      {kEscapeLevelMode, 15001, 600, 0, 0, 0, 600},
      {kEscapeLevelMode, -1, 600, 0, 0, 15000, 600},
      {kEscapeLevelMode, 2000, 1250, 0, 0, 2000, 1250},
      {kEscapeLevelMode, 2000, 1251, 0, 0, 2000, 0},
      {kEscapeLevelMode, 2000, 4000, 0, 0, 2000, 0},
      {kEscapeLevelMode, 2000, -1, 0, 0, 2000, 1250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level mode " << c.levelMode << ", from (" << c.x << ", "
                                      << c.y << ") at (" << c.velX << ", " << c.velY << ")");
    g_levelMode = c.levelMode;
    Place(c.x, c.y, c.velX, c.velY);
    rock.Update();
    EXPECT_EQ(rock.GetX(), c.expectedX);
    EXPECT_EQ(rock.GetY(), c.expectedY);
  }
}

// Positions are whole pixels and every move cuts toward zero, so a fraction of a pixel per tick
// never moves a rock forward but takes a whole pixel a tick when it goes backward.
TEST_F(AsteroidTest, MovesByTruncatingTowardZero) {
  struct Case {
    float start, velocity, afterTenTicks;
  };
  const Case cases[] = {
      {100, 0.5f, 100}, {100, -0.5f, 90}, {0, -0.5f, 0}, {100, 2.7f, 120}, {100, -2.7f, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.start << " at " << c.velocity);
    Place(c.start, c.start, c.velocity, c.velocity);
    for (int tick = 0; tick < 10; ++tick) rock.Update();
    EXPECT_EQ(rock.GetX(), c.afterTenTicks);
    EXPECT_EQ(rock.GetY(), c.afterTenTicks);
  }
}

// Only a health below zero brings a rock back: 150 takes sixteen plasma hits of 10, the 100 of
// a respawned rock eleven. Each comeback is worth 5 points and keeps the velocity.
TEST_F(AsteroidTest, ComesBackElsewhereOnlyOnceItsHealthIsBelowZero) {
  Place(2000, 3000, 0.5f, -0.25f);  // fractions that leave x alone and take y down a pixel a tick
  int expectedY = 3000;
  int expectedScore = 0;
  for (int hitsToDestroy : {16, 11}) {
    SCOPED_TRACE(::testing::Message() << hitsToDestroy << " hits");
    const float x = rock.GetX();
    for (int hit = 1; hit < hitsToDestroy; ++hit) {
      rock.Damage(10);
      rock.Update();
      --expectedY;
      ASSERT_EQ(rock.GetX(), x) << "came back after hit " << hit;
      ASSERT_EQ(rock.GetY(), static_cast<float>(expectedY)) << "came back after hit " << hit;
    }
    EXPECT_EQ(rock.GetHealth(), 0);
    EXPECT_EQ(g_score, expectedScore);

    rock.Damage(10);
    rock.Update();
    expectedScore += 5;
    EXPECT_EQ(g_score, expectedScore);
    EXPECT_EQ(rock.GetHealth(), 100);
    EXPECT_NE(rock.GetY(), static_cast<float>(expectedY - 1));
    EXPECT_GE(rock.GetX(), 500.0f);
    EXPECT_LT(rock.GetX(), 4500.0f);
    EXPECT_GE(rock.GetY(), 500.0f);
    EXPECT_LT(rock.GetY(), 4500.0f);
    EXPECT_EQ(rock.GetVelX(), 0.5f);
    EXPECT_EQ(rock.GetVelY(), -0.25f);
    EXPECT_TRUE(rock.IsAlive());
    expectedY = static_cast<int>(rock.GetY());
  }
}

// In the escape field a rock comes back anywhere along the 15000-pixel width, and its new place
// is wrapped only by the next tick: a y beyond the 1250-pixel height stands for one tick.
TEST_F(AsteroidTest, ComesBackAcrossTheWholeFieldAndIsWrappedOnlyNextTick) {
  struct Case {
    int levelMode;
    float xLimit;  // the new x lies in 500..xLimit-1
  };
  for (const Case& c : {Case{0, 4500}, Case{kEscapeLevelMode, 15500}}) {
    SCOPED_TRACE(::testing::Message() << "level mode " << c.levelMode);
    g_levelMode = c.levelMode;
    bool farRightSeen = false;
    bool highYSeen = false;
    for (int respawn = 0; respawn < 40; ++respawn) {
      Place(100, 100, 0, 0);
      rock.Damage(1000);
      rock.Update();
      const float x = rock.GetX();
      const float y = rock.GetY();
      ASSERT_GE(x, 500.0f);
      ASSERT_LT(x, c.xLimit);
      ASSERT_GE(y, 500.0f);
      ASSERT_LT(y, 4500.0f);
      farRightSeen |= x >= 4500.0f;
      highYSeen |= y > 1250.0f;

      rock.Update();
      if (c.levelMode == kEscapeLevelMode) {
        EXPECT_EQ(rock.GetX(), x > 15000.0f ? 0.0f : x);
        EXPECT_EQ(rock.GetY(), y > 1250.0f ? 0.0f : y);
      } else {
        EXPECT_EQ(rock.GetX(), x);
        EXPECT_EQ(rock.GetY(), y);
      }
    }
    EXPECT_EQ(farRightSeen, c.levelMode == kEscapeLevelMode);
    EXPECT_TRUE(highYSeen);
  }
}

TEST_F(AsteroidTest, IsDrawnAtItsPlaceRelativeToTheShipWithWhiteTransparent) {
  constexpr std::uint32_t kBackground = 0x123456;
  // (1010 - 999.5 + 304, 1020 - 1000.25 + 224), cut toward zero.
  CPlayer::Instance()->SetX(999.5f);
  CPlayer::Instance()->SetY(1000.25f);
  Place(1010, 1020, 0, 0);
  FillScreen(kBackground);
  rock.Draw();
  EXPECT_TRUE(ShowsPicture("asteroid8.png", true, 0xFFFFFF, 314, 243, kBackground));
}

}  // namespace
