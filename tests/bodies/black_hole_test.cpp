#include "bodies/black_hole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/player.h"
#include "tests/bodies/entity_fixture.h"

namespace {

// The ship rests at (1000, 1000); its 32 by 32 box runs from 1000 to 1032 on both axes. A shot's
// hit point is its corner + 32.
class BlackHoleTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    shot.Init();
  }

  // An active shot whose hit point sits at (centreX, centreY) and stays there.
  void PlaceCentre(float centreX, float centreY, int life = 50) {
    shot.Place(centreX - 32, centreY - 32, 0, 0, life);
  }

  CPlayer& Ship() { return *CPlayer::Instance(); }

  CBlackHole shot;
};

TEST_F(BlackHoleTest, LaunchAimsAtTheShipsCornerAtTwelvePixelsATick) {
  struct Case {
    int enemyX, enemyY;
    float velX, velY;
  };
  // The shot starts centred on the enemy: 16 pixels up and left of its corner.
  for (const Case& c : {Case{1316, 1416, -7.2f, -9.6f}, Case{716, 1016, 12, 0},
                        // Launched right on the ship's corner: no direction, no speed.
                        Case{1016, 1016, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "enemy at (" << c.enemyX << ", " << c.enemyY << ")");
    shot.Launch(c.enemyX, c.enemyY);
    EXPECT_TRUE(shot.IsActive());
    EXPECT_EQ(shot.GetLife(), 100);
    EXPECT_EQ(shot.GetX(), c.enemyX - 16.0f);
    EXPECT_EQ(shot.GetY(), c.enemyY - 16.0f);
    ASSERT_TRUE(std::isfinite(shot.GetVelX()) && std::isfinite(shot.GetVelY()));
    EXPECT_NEAR(shot.GetVelX(), c.velX, 1e-4);
    EXPECT_NEAR(shot.GetVelY(), c.velY, 1e-4);
  }
}

TEST_F(BlackHoleTest, FliesAHundredTicksThenGoesIdleWithAFullLife) {
  shot.Launch(3016, 1016);  // flies left along y = 1000, never near enough to pull
  for (int tick = 1; tick < 100; ++tick) {
    shot.Update(Asteroids());
    ASSERT_TRUE(shot.IsActive()) << "tick " << tick;
  }
  shot.Update(Asteroids());
  EXPECT_FALSE(shot.IsActive());
  EXPECT_EQ(shot.GetLife(), 100);
  EXPECT_FLOAT_EQ(shot.GetX(), 3000.0f - 100 * 12.0f);
  EXPECT_EQ(Ship().GetVelX(), 0.0f);
  EXPECT_EQ(Ship().GetHealth(), 100);
}

// Every step of a tick runs, also after an earlier one ended the flight: the tick that hits the
// ship, or that the shot expires in, still pulls and still chips an asteroid beneath.
TEST_F(BlackHoleTest, EndingTickStillHitsPullsAndChips) {
  for (int life : {1, 50}) {
    SCOPED_TRACE(::testing::Message() << "life " << life);
    StartGame(kStateMission2);
    AsteroidAt(3).SetX(950);
    AsteroidAt(3).SetY(950);
    // Moves to (980, 975): hit point (1012, 1007), inside the ship's box.
    shot.Place(968, 975, 12, 0, life);
    shot.Update(Asteroids());
    EXPECT_FALSE(shot.IsActive());
    EXPECT_EQ(shot.GetLife(), 100);
    // A hit takes 100 of the ship's full 100.
    EXPECT_EQ(Ship().GetHealth(), 0);
    // The pull points from the ship's corner to the shot's corner, (-20, -25), at 0.75.
    const float d = std::sqrt(20.0f * 20.0f + 25.0f * 25.0f);
    EXPECT_NEAR(Ship().GetVelX(), -20 / d * 0.75f, 1e-5);
    EXPECT_NEAR(Ship().GetVelY(), -25 / d * 0.75f, 1e-5);
    EXPECT_EQ(AsteroidAt(3).GetHealth(), 149);
  }
}

// Both box tests are strict: a hit point on an edge is no hit.
TEST_F(BlackHoleTest, HitsOnlyStrictlyInsideTheShipsBox) {
  struct Case {
    float centreX, centreY;
    bool hit;
  };
  const Case cases[] = {
      {1000, 1016, false}, {1000.5f, 1016, true}, {1032, 1016, false}, {1031.5f, 1016, true},
      {1016, 1000, false}, {1016, 1000.5f, true}, {1016, 1032, false}, {1016, 1031.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hit point (" << c.centreX << ", " << c.centreY << ")");
    StartGame(kStateMission2);
    PlaceCentre(c.centreX, c.centreY);
    shot.Update(Asteroids());
    EXPECT_EQ(shot.IsActive(), !c.hit);
    EXPECT_EQ(Ship().GetHealth(), c.hit ? 0 : 100);
  }
}

TEST_F(BlackHoleTest, ChipsEveryAsteroidItsHitPointIsStrictlyInside) {
  struct Case {
    float centreX, centreY;
    bool hit;
  };
  // Asteroid 0's box runs from 2000 to 2096 on both axes, well away from the ship.
  const Case cases[] = {
      {2000, 2048, false}, {2000.5f, 2048, true}, {2096, 2048, false}, {2095.5f, 2048, true},
      {2048, 2000, false}, {2048, 2000.5f, true}, {2048, 2096, false}, {2048, 2095.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hit point (" << c.centreX << ", " << c.centreY << ")");
    StartGame(kStateMission2);
    AsteroidAt(0).SetX(2000);
    AsteroidAt(0).SetY(2000);
    PlaceCentre(c.centreX, c.centreY);
    shot.Update(Asteroids());
    EXPECT_EQ(shot.IsActive(), !c.hit);
    EXPECT_EQ(AsteroidAt(0).GetHealth(), c.hit ? 149 : 150);
  }

  // One shot chips all the rocks it sits in, in the same tick.
  StartGame(kStateMission2);
  for (int i : {2, 7, 14}) {
    AsteroidAt(i).SetX(2000 + i);
    AsteroidAt(i).SetY(2000);
  }
  PlaceCentre(2048, 2048);
  shot.Update(Asteroids());
  EXPECT_FALSE(shot.IsActive());
  for (int i = 0; i < kAsteroidCount; ++i) {
    EXPECT_EQ(AsteroidAt(i).GetHealth(), (i == 2 || i == 7 || i == 14) ? 149 : 150) << i;
  }
}

// The pull works while the hit point lies strictly within 200 pixels of the ship's box, with
// the same strength, 0.75 pixels per tick per tick, anywhere in that zone.
TEST_F(BlackHoleTest, PullsTheShipTowardItselfOnlyWithinTwoHundredPixelsOfItsBox) {
  struct Case {
    float centreX, centreY;
    bool pulls;
  };
  const Case cases[] = {
      {800, 1016, false},  {800.5f, 1016, true},  {1232, 1016, false}, {1231.5f, 1016, true},
      {1016, 800, false},  {1016, 800.5f, true},  {1016, 1232, false}, {1016, 1231.5f, true},
      {1100, 1150, true},  {900, 1200, true},     {1300, 1016, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hit point (" << c.centreX << ", " << c.centreY << ")");
    StartGame(kStateMission2);
    PlaceCentre(c.centreX, c.centreY);
    shot.Update(Asteroids());
    const float dx = c.centreX - 32 - kShipX;
    const float dy = c.centreY - 32 - kShipY;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(Ship().GetVelX(), c.pulls ? dx / d * 0.75f : 0.0f, 1e-5);
    EXPECT_NEAR(Ship().GetVelY(), c.pulls ? dy / d * 0.75f : 0.0f, 1e-5);
    EXPECT_EQ(Ship().GetHealth(), 100);
  }
}

// The zone's far edge is the ship's position plus 232, rounded once. Near the field's top edge the
// ship's y has fine fractions that a sum in two steps, (y + 32) + 200, rounds away twice: with the
// ship at y 1.00000775 that sum is exactly 233, where the true edge lies just above it, so a
// centre at 233 is inside the zone.
TEST_F(BlackHoleTest, PullZonesFarEdgeIsRoundedOnce) {
  const float shipY = 1.00000775f;
  ASSERT_EQ((shipY + 32.0f) + 200.0f, 233.0f);
  ASSERT_GT(shipY + 232.0f, 233.0f);
  struct Case {
    float shipX, shipY;
    float cornerX, cornerY;  // the black hole's, its centre 32 further on each axis
  };
  const Case cases[] = {{1000.0f, shipY, 1000.0f, 201.0f}, {shipY, 1000.0f, 201.0f, 1000.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ship at (" << c.shipX << ", " << c.shipY << ")");
    StartGame(kStateMission2);
    Ship().SetX(c.shipX);
    Ship().SetY(c.shipY);
    shot.Place(c.cornerX, c.cornerY, 0, 0, 50);
    shot.Update(Asteroids());
    EXPECT_GT(std::fabs(Ship().GetVelX()) + std::fabs(Ship().GetVelY()), 0.7f) << "pulled";
  }
}

// A velocity component at 10 or beyond, either way, is left alone by the pull; the other
// component is still pulled. Below the bound the pull may carry it past 10.
TEST_F(BlackHoleTest, PullLeavesAVelocityComponentAtTenOrBeyondAlone) {
  struct Case {
    float velX, velY;
    float expectedX, expectedY;
  };
  const float pull = 0.75f / std::sqrt(2.0f);  // the shot lies diagonally down and right
  const Case cases[] = {
      {10, 0, 10, pull},
      {-10, -10, -10, -10},
      {12, 9.5f, 12, 9.5f + pull},
      {9.5f, -9.5f, 9.5f + pull, -9.5f + pull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ship at (" << c.velX << ", " << c.velY << ")");
    StartGame(kStateMission2);
    Ship().SetVelX(c.velX);
    Ship().SetVelY(c.velY);
    shot.Place(1100, 1100, 0, 0, 50);
    shot.Update(Asteroids());
    EXPECT_NEAR(Ship().GetVelX(), c.expectedX, 1e-5);
    EXPECT_NEAR(Ship().GetVelY(), c.expectedY, 1e-5);
  }
}

TEST_F(BlackHoleTest, ShotOnTheShipsVeryCornerNeitherHitsNorPulls) {
  // Hit point (1032, 1032): on the box's corner, so no hit; no direction, so no pull.
  shot.Place(kShipX, kShipY, 0, 0, 50);
  shot.Update(Asteroids());
  EXPECT_TRUE(shot.IsActive());
  EXPECT_EQ(Ship().GetHealth(), 100);
  EXPECT_EQ(Ship().GetVelX(), 0.0f);
  EXPECT_EQ(Ship().GetVelY(), 0.0f);
}

TEST_F(BlackHoleTest, IsDrawnAtItsPlaceRelativeToTheShip) {
  constexpr std::uint32_t kBackground = 0x405060;
  // (900.5 - 1000 + 304, 950.75 - 1000 + 224), cut toward zero.
  shot.Place(900.5f, 950.75f, 0, 0, 50);
  FillScreen(kBackground);
  shot.Draw();
  EXPECT_TRUE(ShowsPicture("blackhole.png", true, 0, 204, 174, kBackground));
}

}  // namespace
