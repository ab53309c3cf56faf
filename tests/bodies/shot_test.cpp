#include "bodies/shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/bodies/ship_fixture.h"

namespace {

constexpr int kHitPointOffset = 16;

// One shot outside the ship's pool, flown by hand against the fixture's tables.
class ShotTest : public ShipTest {
 protected:
  // Launches the shot so that its first update tests the hit point (x, y).
  void LaunchWithHitPointAt(int x, int y) {
    shot.Init();
    shot.Launch(x - kHitPointOffset, y - kHitPointOffset);
  }
  Point Fly() { return shot.Update(enemies, asteroids, targets); }

  // Whether any target but `index` holds (x, y) strictly inside its box.
  bool OtherTargetHolds(int index, float x, float y) const {
    for (int i = 0; i < kTargetCount; ++i) {
      const COutpost* t = targets[i];
      if (i != index && t->GetX() < x && x < t->GetX() + COutpost::kSize && t->GetY() < y &&
          y < t->GetY() + COutpost::kSize) {
        return true;
      }
    }
    return false;
  }

  CShot shot;
};

// ---- Flight ----

// The shot tests its launch point and 100 further points 25 apart, and ends in its 101st update.
TEST_F(ShotTest, AShotReachesAHundredStepsOnAndEndsInItsHundredAndFirstUpdate) {
  struct Case {
    int enemyAhead;   // world pixels to the right of the launch hit point; -1: no enemy
    int hitInUpdate;  // 0: never hit
  };
  const Case cases[] = {{-1, 0}, {0, 1}, {2500, 101}, {2525, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enemy " << c.enemyAhead << " ahead");
    Start(kStateArcade);
    input->SetMousePosition(400, 240);
    if (c.enemyAhead >= 0) Sight(4, -3000 + c.enemyAhead - 10, -3000 - 10);
    LaunchWithHitPointAt(-3000, -3000);
    int hitIn = 0;
    int update = 1;
    for (; update <= 101 && shot.IsAlive(); ++update) {
      const Point result = Fly();
      if (result.x != kNoEnemyHit) {
        EXPECT_EQ(result.x, 4);
        EXPECT_EQ(result.y, 100);
        hitIn = update;
      } else if (update <= 100) {
        ASSERT_TRUE(shot.IsAlive()) << "update " << update;
        EXPECT_FLOAT_EQ(shot.GetX(), -3016.0f + 25.0f * static_cast<float>(update));
      }
    }
    EXPECT_EQ(hitIn, c.hitInUpdate);
    EXPECT_EQ(update - 1, c.hitInUpdate ? c.hitInUpdate : 101);
    EXPECT_FALSE(shot.IsAlive());
    EXPECT_EQ(shot.GetLifetime(), CShot::kLifetime);
  }
}

TEST_F(ShotTest, AShotLeavesAt25RelativeToTheShipTowardsThePointer) {
  struct Case {
    int pointerX, pointerY;
    float shipVelX, shipVelY;
    float velX, velY;
  };
  const Case cases[] = {
      {400, 240, 5.0f, 0.0f, 30.0f, 0.0f},   // the ship's velocity is carried
      {350, 280, 0.0f, 0.0f, 15.0f, 20.0f},  // aim measured from the window's middle
      {320, 140, 0.0f, 0.0f, 0.0f, -25.0f},
      {0, 240, -1.0f, 2.0f, -26.0f, 2.0f},
      // A pointer right on the ship gives no direction: straight up, never NaN.
      {320, 240, 2.0f, 3.0f, 2.0f, -22.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer (" << c.pointerX << ", " << c.pointerY << ")");
    input->SetMousePosition(c.pointerX, c.pointerY);
    ship->SetVelX(c.shipVelX);
    ship->SetVelY(c.shipVelY);
    shot.Init();
    shot.Launch(-3000, 700);
    ASSERT_TRUE(std::isfinite(shot.GetVelX()) && std::isfinite(shot.GetVelY()));
    EXPECT_NEAR(shot.GetVelX(), c.velX, 1e-4);
    EXPECT_NEAR(shot.GetVelY(), c.velY, 1e-4);
    EXPECT_FLOAT_EQ(shot.GetX(), -3000.0f);
    EXPECT_FLOAT_EQ(shot.GetY(), 700.0f);
    EXPECT_TRUE(shot.IsAlive());
    EXPECT_EQ(shot.GetLifetime(), CShot::kLifetime);
  }
}

// An end of flight puts the lifetime back to 100, but a shot that ends on an asteroid or a target
// still runs the rest of its update: the lifetime step takes one off, so the next flight from
// that slot ends in its 100th update instead of its 101st. Running out and an enemy hit (which
// returns at once) leave a full 100.
TEST_F(ShotTest, TheLifetimeAnEndOfFlightLeavesForTheNextFlight) {
  enum End { kRanOut, kAsteroid, kOutpost, kBomb, kEnemy };
  const struct {
    End end;
    const char* name;
    int lifetimeAfter;
    int nextFlightUpdates;
  } cases[] = {{kRanOut, "ran out", CShot::kLifetime, 101},
               {kAsteroid, "asteroid", CShot::kLifetime - 1, 100},
               {kOutpost, "outpost", CShot::kLifetime - 1, 100},
               {kBomb, "bomb", CShot::kLifetime - 1, 100},
               {kEnemy, "enemy", CShot::kLifetime, 101}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.end == kOutpost ? kStateMission1 : c.end == kBomb ? kStateMission2 : kStateArcade);
    int x = -3000, y = -3000;
    if (c.end == kAsteroid) Place(0, x - 50, y - 50);
    if (c.end == kEnemy) Sight(0, x - 10, y - 10);
    if (c.end == kOutpost || c.end == kBomb) {
      const COutpost* target = targets[c.end == kOutpost ? 0 : kBombIndex];
      x = static_cast<int>(target->GetX()) + 128;
      y = static_cast<int>(target->GetY()) + 128;
    }
    LaunchWithHitPointAt(x, y);
    const int updates = c.end == kRanOut ? 101 : 1;
    for (int i = 0; i < updates; ++i) Fly();
    ASSERT_FALSE(shot.IsAlive());
    EXPECT_EQ(shot.GetLifetime(), c.lifetimeAfter);

    // The same slot again, well away from everything.
    input->SetMousePosition(400, 240);
    shot.Launch(-20000, -20000);
    int flown = 0;
    while (shot.IsAlive() && flown < 200) {
      Fly();
      ++flown;
    }
    EXPECT_EQ(flown, c.nextFlightUpdates);
  }
}

// ---- Asteroids ----

// What a hit does follows the gun selected at the moment of the hit; each shot is fired with the
// other gun selected. A hit point inside two asteroids hits both.
TEST_F(ShotTest, OnlyThePlasmaGunHarmsAsteroidsAndOneShotCanHitTwo) {
  struct Case {
    int weaponAtHit;
    int damage;
  };
  const Case cases[] = {{kPlasmaGun, 10}, {kFreezeGun, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weaponAtHit);
    Start(kStateArcade);
    SelectWeapon(c.weaponAtHit == kPlasmaGun ? kFreezeGun : kPlasmaGun);
    Place(2, -3000, -3000);
    Place(9, -2950, -2960);
    LaunchWithHitPointAt(-2940, -2940);
    SelectWeapon(c.weaponAtHit);

    const Point result = Fly();
    EXPECT_EQ(result.x, kNoEnemyHit);
    EXPECT_FALSE(shot.IsAlive());
    EXPECT_EQ(asteroids[2]->GetHealth(), 150 - c.damage);
    EXPECT_EQ(asteroids[9]->GetHealth(), 150 - c.damage);
    EXPECT_EQ(asteroids[0]->GetHealth(), 150);
  }
}

// ---- Boxes ----

// Every box is strict on all four sides: a hit point on an edge is outside.
TEST_F(ShotTest, AHitPointOnABoxEdgeMisses) {
  enum Body { kAsteroid, kEnemy, kOutpost, kBomb };
  struct BodyCase {
    Body body;
    int size;
    const char* name;
  };
  const BodyCase bodies[] = {{kAsteroid, 96, "asteroid"},
                             {kEnemy, 32, "enemy"},
                             {kOutpost, 256, "outpost"},
                             {kBomb, 256, "bomb"}};
  for (const BodyCase& b : bodies) {
    const int s = b.size;
    // Hit points measured from the box's top-left corner.
    const struct {
      int dx, dy;
      bool hits;
    } edges[] = {{0, s / 2, false}, {1, s / 2, true}, {s - 1, s / 2, true}, {s, s / 2, false},
                 {s / 2, 0, false}, {s / 2, 1, true}, {s / 2, s - 1, true}, {s / 2, s, false}};
    for (const auto& e : edges) {
      SCOPED_TRACE(testing::Message() << b.name << " +(" << e.dx << ", " << e.dy << ")");
      int left = -3000, top = -3000, targetIndex = -1;
      switch (b.body) {
        case kAsteroid:
          Start(kStateArcade);
          Place(0, left, top);
          break;
        case kEnemy:
          Start(kStateArcade);
          Sight(0, left, top);
          break;
        case kOutpost:
          Start(kStateMission1);
          SelectWeapon(kPlasmaGun);
          targetIndex = 0;
          break;
        case kBomb:
          Start(kStateMission2);
          targetIndex = kBombIndex;
          break;
      }
      if (targetIndex >= 0) {
        left = static_cast<int>(targets[targetIndex]->GetX());
        top = static_cast<int>(targets[targetIndex]->GetY());
        ASSERT_FALSE(OtherTargetHolds(targetIndex, static_cast<float>(left + e.dx),
                                      static_cast<float>(top + e.dy)));
      }
      LaunchWithHitPointAt(left + e.dx, top + e.dy);
      const Point result = Fly();
      EXPECT_EQ(!shot.IsAlive(), e.hits);
      if (b.body == kEnemy) {
        EXPECT_EQ(result.x, e.hits ? 0 : kNoEnemyHit);
      }
      if (targetIndex >= 0) {
        EXPECT_EQ(targets[targetIndex]->GetHealth(), e.hits ? 140 : 150);
      }
    }
  }
}

// ---- Outposts and the bomb ----

// Outposts are tested only in Mission 1 and yield only to the plasma gun; the bomb is tested only
// in Mission 2 and yields only to the freeze gun. The wrong gun's shot is used up without harm; a
// destroyed target lets shots pass.
TEST_F(ShotTest, TargetsAreHitOnlyInTheirMissionAndHarmedOnlyByTheirGun) {
  struct Case {
    int state;
    int target;
    int weapon;
    bool destroyedBefore;
    bool shotEnds;
    int damage;
  };
  const Case cases[] = {
      {kStateMission1, 1, kPlasmaGun, false, true, 10},
      {kStateMission1, 1, kFreezeGun, false, true, 0},
      {kStateMission2, kBombIndex, kFreezeGun, false, true, 10},
      {kStateMission2, kBombIndex, kPlasmaGun, false, true, 0},
      {kStateMission2, 1, kPlasmaGun, false, false, 0},
      {kStateMission1, kBombIndex, kFreezeGun, false, false, 0},
      {kStateArcade, 1, kPlasmaGun, false, false, 0},
      {kStateEscape, kBombIndex, kFreezeGun, false, false, 0},
      {6, 1, kPlasmaGun, false, false, 0},
      {kStateMission1, 1, kPlasmaGun, true, false, 0},
      {kStateMission2, kBombIndex, kFreezeGun, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", target " << c.target << ", weapon "
                                    << c.weapon << (c.destroyedBefore ? ", destroyed" : ""));
    Start(c.state);
    SelectWeapon(c.weapon);
    COutpost* target = targets[c.target];
    if (c.destroyedBefore) {
      target->Damage(150);
      target->Update();
      ASSERT_FALSE(target->IsAlive());
    }
    const int healthBefore = target->GetHealth();
    const int x = static_cast<int>(target->GetX()) + 128;
    const int y = static_cast<int>(target->GetY()) + 128;
    ASSERT_FALSE(OtherTargetHolds(c.target, static_cast<float>(x), static_cast<float>(y)));
    LaunchWithHitPointAt(x, y);

    Fly();
    EXPECT_EQ(!shot.IsAlive(), c.shotEnds);
    EXPECT_EQ(target->GetHealth(), healthBefore - c.damage);
  }
}

// In Mission 2 the bomb is tested even when the shot ended on an asteroid in the same update; the
// outposts of Mission 1 are not.
TEST_F(ShotTest, AShotEndingOnAnAsteroidStillCountsAgainstTheBombOnly) {
  struct Case {
    int state;
    int target;
    int weapon;
    int targetDamage;
    int asteroidDamage;
  };
  const Case cases[] = {
      {kStateMission2, kBombIndex, kFreezeGun, 10, 0},
      {kStateMission1, 2, kPlasmaGun, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    Start(c.state);
    SelectWeapon(c.weapon);
    const int tx = static_cast<int>(targets[c.target]->GetX());
    const int ty = static_cast<int>(targets[c.target]->GetY());
    ASSERT_FALSE(
        OtherTargetHolds(c.target, static_cast<float>(tx + 128), static_cast<float>(ty + 128)));
    Place(3, tx + 100, ty + 100);
    LaunchWithHitPointAt(tx + 128, ty + 128);

    Fly();
    EXPECT_FALSE(shot.IsAlive());
    EXPECT_EQ(targets[c.target]->GetHealth(), 150 - c.targetDamage);
    EXPECT_EQ(asteroids[3]->GetHealth(), 150 - c.asteroidDamage);
  }
}

// ---- Enemies ----

// A shot reports the first living enemy whose box holds its hit point; enemies are tested only
// while the shot is still in flight, so one that ended on an asteroid reports nothing, and a
// destroyed enemy's last position lets the shot through.
TEST_F(ShotTest, AnEnemyHitIsReportedByIndex) {
  struct Case {
    const char* name;
    std::vector<int> enemiesThere;
    std::vector<int> destroyedThere;
    bool asteroidThere;
    int reported;
    bool ends;
  };
  const Case cases[] = {
      {"nothing there", {}, {}, false, kNoEnemyHit, false},
      {"enemy 0", {0}, {}, false, 0, true},
      {"enemies 3 and 7", {7, 3}, {}, false, 3, true},
      {"enemy 5 behind an asteroid", {5}, {}, true, kNoEnemyHit, true},
      {"destroyed enemy 2", {}, {2}, false, kNoEnemyHit, false},
      {"enemy 6 behind destroyed enemy 1", {6}, {1}, false, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kStateArcade);
    for (int i : c.enemiesThere) Sight(i, -2010, -2020);
    for (int i : c.destroyedThere) Sight(i, -2010, -2020, false);
    if (c.asteroidThere) Place(1, -2050, -2050);
    LaunchWithHitPointAt(-2000, -2000);

    const Point result = Fly();
    EXPECT_EQ(result.x, c.reported);
    EXPECT_EQ(result.y, c.reported == kNoEnemyHit ? 0 : 100);
    EXPECT_EQ(!shot.IsAlive(), c.ends);
  }
}

}  // namespace
