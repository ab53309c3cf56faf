#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/level_fixture.h"

namespace {

// The pairs the collision response handles; body 1 is the first of each name.
enum PairKind { kAsteroids, kShipAsteroid, kShipEnemy, kEnemies };

const char* Name(PairKind kind) {
  switch (kind) {
    case kAsteroids: return "asteroid and asteroid";
    case kShipAsteroid: return "ship and asteroid";
    case kShipEnemy: return "ship and enemy";
    case kEnemies: return "enemy and enemy";
  }
  return "";
}

struct Motion {
  float x, y, velX, velY;
};

// Against an asteroid the ship's position is taken this far left and up.
constexpr float kShipOffsetX = 16.0f;
constexpr float kShipOffsetY = 24.0f;

// The collision response on the real level, called directly so that nothing else moves.
class CollisionTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Start(kStateMission2);
  }

  // Puts the pair's two bodies at the compared positions given: for the ship against an asteroid
  // that is its own position less (16, 24).
  void PlacePair(PairKind kind, Motion first, Motion second) {
    switch (kind) {
      case kAsteroids:
        PlaceAsteroid(3, first.x, first.y, first.velX, first.velY);
        PlaceAsteroid(7, second.x, second.y, second.velX, second.velY);
        break;
      case kShipAsteroid:
        PlaceShip(first.x + kShipOffsetX, first.y + kShipOffsetY, first.velX, first.velY);
        PlaceAsteroid(4, second.x, second.y, second.velX, second.velY);
        break;
      case kShipEnemy:
        PlaceShip(first.x, first.y, first.velX, first.velY);
        PlaceEnemy(2, second.x, second.y, second.velX, second.velY);
        break;
      case kEnemies:
        PlaceEnemy(3, first.x, first.y, first.velX, first.velY);
        PlaceEnemy(6, second.x, second.y, second.velX, second.velY);
        break;
    }
  }

  template <typename Body>
  static Motion MotionOf(const Body& body, float offsetX = 0.0f, float offsetY = 0.0f) {
    return Motion{body.GetX() - offsetX, body.GetY() - offsetY, body.GetVelX(), body.GetVelY()};
  }
  Motion First(PairKind kind) {
    switch (kind) {
      case kAsteroids: return MotionOf(Asteroid(3));
      case kShipAsteroid: return MotionOf(Ship(), kShipOffsetX, kShipOffsetY);
      case kShipEnemy: return MotionOf(Ship());
      case kEnemies: return MotionOf(Enemy(3));
    }
    return Motion{};
  }
  Motion Second(PairKind kind) {
    switch (kind) {
      case kAsteroids: return MotionOf(Asteroid(7));
      case kShipAsteroid: return MotionOf(Asteroid(4));
      case kShipEnemy: return MotionOf(Enemy(2));
      case kEnemies: return MotionOf(Enemy(6));
    }
    return Motion{};
  }

  void Resolve() { Level().ResolveCollisions(); }
};

// Two bodies of equal mass with a restitution of 0.9: along the line between them the new speeds
// are u1' = (1.9 u2 + 0.1 u1) / 2 and u2' = (1.9 u1 - 0.1 u2) / 2, across it they keep theirs;
// then each moves one step, asteroids cut to whole pixels.
TEST_F(CollisionTest, BodiesBounceAlongTheLineBetweenThemAndStepApart) {
  struct Case {
    const char* name;
    Motion first, second;
    Motion firstAfter, secondAfter;
  };
  const Case cases[] = {
      // Head on along x: u1 = -4, u2 = 4 give 3.6 and -4.0; the y parts are kept.
      {"head on",
       {2100, 2000, -4.0f, 1.5f},
       {2020, 2000, 4.0f, -2.0f},
       {2103, 2001, 3.6f, 1.5f},
       {2016, 1998, -4.0f, -2.0f}},
      // Along n = (0.6, 0.8): u2 = 3, w2 = -4; body 2 keeps minus a twentieth of its normal speed.
      {"at an angle",
       {2030, 2040, 0.0f, 0.0f},
       {2000, 2000, 5.0f, 0.0f},
       {2031, 2042, 1.71f, 2.28f},
       {2003, 1997, 3.11f, -2.52f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacePair(kAsteroids, c.first, c.second);
    Resolve();
    const Motion first = First(kAsteroids);
    const Motion second = Second(kAsteroids);
    EXPECT_NEAR(first.velX, c.firstAfter.velX, 1e-4);
    EXPECT_NEAR(first.velY, c.firstAfter.velY, 1e-4);
    EXPECT_NEAR(second.velX, c.secondAfter.velX, 1e-4);
    EXPECT_NEAR(second.velY, c.secondAfter.velY, 1e-4);
    EXPECT_EQ(first.x, c.firstAfter.x);
    EXPECT_EQ(first.y, c.firstAfter.y);
    EXPECT_EQ(second.x, c.secondAfter.x);
    EXPECT_EQ(second.y, c.secondAfter.y);
  }
}

// Each pair answers at its own contact distance or closer: 88 for two asteroids or two enemies,
// 32 for the ship and an enemy, 60 for the ship against an asteroid with the ship taken (16, 24)
// up and left. The bodies approach at (-2, -2) relative to each other, so a response always
// changes body 1's velocity.
TEST_F(CollisionTest, EachPairRespondsWithinItsContactDistance) {
  struct Case {
    PairKind kind;
    float dx, dy;  // body 1's compared position less body 2's
    bool contact;
  };
  const Case cases[] = {
      {kAsteroids, 88, 0, true},         {kAsteroids, 89, 0, false},
      {kAsteroids, 0, -88, true},        {kAsteroids, 62, 62, true},
      {kAsteroids, 62, 63, false},       {kShipAsteroid, 60, 0, true},
      {kShipAsteroid, 60.5f, 0, false},  {kShipAsteroid, 0, 60, true},
      {kShipAsteroid, 0, -60.5f, false}, {kShipAsteroid, -60, 0, true},
      {kShipEnemy, 32, 0, true},         {kShipEnemy, 32.5f, 0, false},
      {kShipEnemy, 0, -32, true},        {kEnemies, 88, 0, true},
      {kEnemies, 89, 0, false},          {kEnemies, 0, 88, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Name(c.kind) << " at (" << c.dx << ", " << c.dy << ")");
    Start(kStateMission2);
    const Motion second{1200, 2000, 1.0f, 0.5f};
    const Motion first{second.x + c.dx, second.y + c.dy, -1.0f, -1.5f};
    PlacePair(c.kind, first, second);
    Resolve();
    const Motion after = First(c.kind);
    EXPECT_EQ(after.velX != first.velX || after.velY != first.velY, c.contact);
    const bool shipPair = c.kind == kShipAsteroid || c.kind == kShipEnemy;
    if (shipPair) {
      EXPECT_EQ(Ship().GetHealth() < 100, c.contact);
    }
  }
}

// The ship resting against an asteroid is answered in every tick of the contact: 30 off its
// health each time until it is 0 or below, and not further; 3 off the asteroid each time.
TEST_F(CollisionTest, AShipRestingOnAnAsteroidLoses30ATickUntilLost) {
  PlacePair(kShipAsteroid, {1150, 2000, 0, 0}, {1200, 2000, 0, 0});
  const int shipHealth[] = {70, 40, 10, -20, -20, -20};
  int asteroidHealth = 150;
  for (int expected : shipHealth) {
    Resolve();
    asteroidHealth -= 3;
    EXPECT_EQ(Ship().GetHealth(), expected);
    EXPECT_EQ(Asteroid(4).GetHealth(), asteroidHealth);
  }
}

// Five contacts of 20 destroy an enemy, and cost the ship 20 each. A destroyed enemy stands where
// it fell: it no longer bumps the ship, but it still pushes living enemies.
TEST_F(CollisionTest, AnEnemyRammedFiveTimesIsDestroyedAndThenPushesOnlyEnemies) {
  PlacePair(kShipEnemy, {1000, 2000, 0, 0}, {1020, 2000, 0, 0});
  for (int contact = 1; contact <= 5; ++contact) {
    SCOPED_TRACE(testing::Message() << "contact " << contact);
    EXPECT_TRUE(Enemy(2).IsAlive());
    Resolve();
    EXPECT_EQ(Ship().GetHealth(), 100 - 20 * contact);
  }
  EXPECT_FALSE(Enemy(2).IsAlive());
  EXPECT_EQ(g_score, 20);

  // Enemy 5 sits 60 to the right of the wreck (80 from the ship) and moves towards it.
  Ship().SetVelX(0.5f);
  Ship().SetVelY(0.5f);
  PlaceEnemy(5, 1080, 2000, -1.0f, 0.5f);
  Resolve();
  EXPECT_FLOAT_EQ(Ship().GetVelX(), 0.5f);
  EXPECT_FLOAT_EQ(Ship().GetVelY(), 0.5f);
  EXPECT_EQ(g_score, 20);
  // n = (-1, 0) from the wreck's side: u2 = 1 becomes -0.05; the y part stays.
  EXPECT_NEAR(Enemy(5).GetVelX(), 0.05f, 1e-5);
  EXPECT_NEAR(Enemy(5).GetVelY(), 0.5f, 1e-5);
  EXPECT_NEAR(Enemy(2).GetVelX(), -0.95f, 1e-5);
}

// Two bodies on the very same compared point have no line between them: they part along x, and
// every velocity and position stays a number.
TEST_F(CollisionTest, BodiesOnTheSamePointPartAlongX) {
  const PairKind kinds[] = {kAsteroids, kShipAsteroid, kShipEnemy, kEnemies};
  for (PairKind kind : kinds) {
    SCOPED_TRACE(Name(kind));
    Start(kStateMission2);
    PlacePair(kind, {1200, 2000, 1.0f, 2.0f}, {1200, 2000, -3.0f, 4.0f});
    Resolve();
    const Motion first = First(kind);
    const Motion second = Second(kind);
    for (float value :
         {first.x, first.y, first.velX, first.velY, second.x, second.y, second.velX, second.velY}) {
      ASSERT_TRUE(std::isfinite(value));
    }
    // u1 = 1, u2 = -3 along (1, 0): -2.8 and 1.1; the y parts stay.
    EXPECT_NEAR(first.velX, -2.8f, 1e-5);
    EXPECT_NEAR(first.velY, 2.0f, 1e-5);
    EXPECT_NEAR(second.velX, 1.1f, 1e-5);
    EXPECT_NEAR(second.velY, 4.0f, 1e-5);
  }
}

}  // namespace
