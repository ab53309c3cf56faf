#include "bodies/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "bodies/player.h"
#include "platform/random.h"
#include "render/draw.h"
#include "tests/bodies/entity_fixture.h"
#include "tests/support/headless_sdl.h"

namespace {

constexpr int kFlicker = CParticleSystem::kModeFlicker;
constexpr int kStep = CParticleSystem::kModeStep;

class ParticleSystemTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    pool.Init();
  }

  // Window pixels that differ from `background`.
  static int ChangedPixels(std::uint32_t background) {
    int changed = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) changed += ScreenPixel(x, y) != background;
    }
    return changed;
  }

  CParticleSystem pool;
};

TEST_F(ParticleSystemTest, EachColourRangeHasSixteenShades) {
  const int lowest[] = {32, 96, 144, 16};
  for (int range = 0; range < 4; ++range) {
    SCOPED_TRACE(::testing::Message() << "range " << range);
    pool.Reset();
    pool.AddParticle(kStep, range, 1, 0, 0, 0, 0);
    for (int i = 0; i < 20; ++i) pool.AddParticle(kFlicker, range, 1, 0, 0, 0, 0);
    const CParticleSystem::Particle& stepping = pool.GetParticle(0);
    EXPECT_EQ(stepping.colourLow, lowest[range]);
    EXPECT_EQ(stepping.colourHigh, lowest[range] + 15);
    // A stepping particle starts at the bottom of its range, a flickering one anywhere in it.
    EXPECT_EQ(stepping.colour, lowest[range]);
    for (int i = 1; i <= 20; ++i) {
      EXPECT_GE(pool.GetParticle(i).colour, lowest[range]);
      EXPECT_LE(pool.GetParticle(i).colour, lowest[range] + 15);
    }
  }
}

TEST_F(ParticleSystemTest, UnknownColourRangeAddsNothing) {
  for (int range : {-1, 4, 1000}) {
    pool.AddParticle(kFlicker, range, 15, 10, 10, 0, 0);
    pool.Burst(kFlicker, range, 15, 10, 10, 0, 0, 10);
  }
  EXPECT_EQ(pool.CountInUse(), 0);
}

// The pool is fixed: a burst bigger than the free room fills it and drops the rest, and the
// particles already alive are left exactly as they were.
TEST_F(ParticleSystemTest, BurstIntoANearlyFullPoolFillsTheFreeSlotsAndDropsTheRest) {
  for (int i = 0; i < 250; ++i) pool.AddParticle(kStep, 1, 3, i, 2 * i, 1, -1);
  pool.Burst(kFlicker, 0, 15, 500, 600, 0, 0, 100);
  EXPECT_EQ(pool.CountInUse(), CParticleSystem::kPoolSize);
  pool.AddParticle(kStep, 2, 3, 7, 7, 0, 0);
  EXPECT_EQ(pool.CountInUse(), CParticleSystem::kPoolSize);

  for (int i = 0; i < 250; ++i) {
    const CParticleSystem::Particle& p = pool.GetParticle(i);
    ASSERT_EQ(p.mode, kStep) << i;
    ASSERT_EQ(p.x, static_cast<float>(i)) << i;
    ASSERT_EQ(p.y, static_cast<float>(2 * i)) << i;
    ASSERT_EQ(p.colour, 96) << i;
  }
  for (int i = 250; i < CParticleSystem::kPoolSize; ++i) {
    const CParticleSystem::Particle& p = pool.GetParticle(i);
    EXPECT_EQ(p.mode, kFlicker) << i;
    EXPECT_EQ(p.colourLow, 32) << i;
    EXPECT_LE(std::fabs(p.x - 500.0f), 4.0f) << i;
    EXPECT_LE(std::fabs(p.y - 600.0f), 4.0f) << i;
  }
}

// Each particle of a burst starts up to 4 pixels from the centre, in a random direction at 2 to 5
// pixels a tick on top of the base velocity, cut to whole pixels a tick.
TEST_F(ParticleSystemTest, BurstScattersParticlesRoundTheCentre) {
  pool.Burst(kFlicker, 0, 15, 1000, 2000, 3, -2, 100);
  ASSERT_EQ(pool.CountInUse(), 100);
  std::set<std::pair<float, float>> velocities;
  bool slowerThanBaseX = false, fasterThanBaseX = false;
  for (int i = 0; i < 100; ++i) {
    const CParticleSystem::Particle& p = pool.GetParticle(i);
    EXPECT_EQ(p.x, std::trunc(p.x)) << i;
    EXPECT_LE(std::fabs(p.x - 1000.0f), 4.0f) << i;
    EXPECT_LE(std::fabs(p.y - 2000.0f), 4.0f) << i;
    EXPECT_EQ(p.velX, std::trunc(p.velX)) << i;
    EXPECT_EQ(p.velY, std::trunc(p.velY)) << i;
    EXPECT_LE(std::fabs(p.velX - 3.0f), 5.0f) << i;
    EXPECT_LE(std::fabs(p.velY + 2.0f), 5.0f) << i;
    EXPECT_LE(std::hypot(p.velX - 3.0f, p.velY + 2.0f), 6.5f) << i;
    slowerThanBaseX |= p.velX < 3.0f;
    fasterThanBaseX |= p.velX > 3.0f;
    velocities.insert({p.velX, p.velY});
  }
  EXPECT_TRUE(slowerThanBaseX && fasterThanBaseX);
  EXPECT_GE(velocities.size(), 10u);
}

// Each particle of a burst draws from the generator, in this order, its direction as a whole
// number of degrees (0 to 359), its speed (2 to 5), then its y and its x jitter; the degrees are
// turned into radians for sin and cos. Pinned by the first particles of a burst from a fresh
// generator, worked out by hand from its numbers; step mode, so that no colour is drawn between.
TEST_F(ParticleSystemTest, BurstDirectionsAreWholeDegreesDrawnFirst) {
  struct Expected {
    float x, y, velX, velY;
  };
  const Expected expected[] = {
      {997, 2002, 3, -5},   // 278 degrees at 4 pixels a tick
      {999, 2002, 2, 2},    // 91 degrees at 5
      {1001, 2000, 6, -1},  // 12 degrees at 4
      {998, 2001, 3, 0},    // 84 degrees at 2
      {1002, 1996, 1, -6},  // 249 degrees at 5
      {1002, 1998, 6, -4},  // 326 degrees at 4
      {1001, 1999, 0, -3},  // 207 degrees at 4
      {998, 2001, 3, 0},    // 82 degrees at 2
  };
  platform::ResetRand();
  pool.Burst(kStep, 0, 15, 1000, 2000, 3, -2, 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(testing::Message() << "particle " << i);
    const CParticleSystem::Particle& p = pool.GetParticle(i);
    EXPECT_EQ(p.x, expected[i].x);
    EXPECT_EQ(p.y, expected[i].y);
    EXPECT_EQ(p.velX, expected[i].velX);
    EXPECT_EQ(p.velY, expected[i].velY);
  }
}

// A flickering particle lives `period` updates, changing its colour within its range each
// tick; periods of 0 and 1 end it at the first update. Every update moves it by its velocity,
// then pulls it 0.02 pixels a tick further down.
TEST_F(ParticleSystemTest, FlickerParticleMovesAndEndsAtItsLastUpdate) {
  for (int period : {15, 1, 0}) {
    SCOPED_TRACE(::testing::Message() << "period " << period);
    pool.Reset();
    pool.AddParticle(kFlicker, 0, period, 100, 200, 2, -1);
    const CParticleSystem::Particle& p = pool.GetParticle(0);
    const int updates = period > 0 ? period : 1;
    std::set<int> colours;
    for (int k = 1; k <= updates; ++k) {
      pool.Update();
      EXPECT_EQ(p.inUse, k < updates ? 1 : 0) << "update " << k;
      EXPECT_FLOAT_EQ(p.x, 100.0f + 2.0f * k) << "update " << k;
      EXPECT_NEAR(p.y, 200.0f - k + 0.02f * k * (k - 1) / 2, 1e-3) << "update " << k;
      EXPECT_GE(p.colour, 32);
      EXPECT_LE(p.colour, 47);
      colours.insert(p.colour);
    }
    if (period == 15) {
      EXPECT_GT(colours.size(), 1u);
    }
    const CParticleSystem::Particle before = p;
    pool.Update();
    EXPECT_EQ(p.x, before.x) << "a free slot moved";
    EXPECT_EQ(pool.CountInUse(), 0);
  }
}

// A stepping particle climbs one shade every `period` updates and ends when it passes the top
// of its range: 16 shades times the period.
TEST_F(ParticleSystemTest, StepParticleClimbsItsRangeThenEnds) {
  pool.AddParticle(kStep, 3, 2, 0, 0, 0, 0);
  const CParticleSystem::Particle& p = pool.GetParticle(0);
  for (int k = 1; k < 32; ++k) {
    pool.Update();
    ASSERT_EQ(p.inUse, 1) << "update " << k;
    ASSERT_EQ(p.colour, 16 + k / 2) << "update " << k;
  }
  pool.Update();
  EXPECT_EQ(p.inUse, 0);
}

// Particles are plotted where the view maps them, cut toward zero; those outside the window are
// skipped, not written into the neighbouring row or past the pixel memory.
TEST_F(ParticleSystemTest, DrawsLiveParticlesInsideTheWindowOnly) {
  constexpr std::uint32_t kBackground = 0x607080;
  const int kColour = 144;  // range 2, stepping: keeps its first shade while it is not updated
  pool.AddParticle(kStep, 2, 5, 1010, 1020, 0, 0);  // window (314, 244)
  pool.AddParticle(kStep, 2, 5, 1336, 1100, 0, 0);  // window (640, 324)
  pool.AddParticle(kStep, 2, 5, 695, 1100, 0, 0);   // window (-1, 324)
  pool.AddParticle(kStep, 2, 5, 1100, 1256, 0, 0);  // window (404, 480)
  pool.AddParticle(kStep, 2, 5, 1100, 775, 0, 0);   // window (404, -1)
  FillScreen(kBackground);
  pool.Draw();
  EXPECT_EQ(ScreenPixel(314, 244), static_cast<std::uint32_t>(kColour));
  EXPECT_EQ(ChangedPixels(kBackground), 1);

  // With the ship at (1000.5, 1000.5) world (696, 921) maps to (-0.5, 144.5): column 0, row 144.
  CPlayer::Instance()->SetX(1000.5f);
  CPlayer::Instance()->SetY(1000.5f);
  pool.Reset();
  pool.AddParticle(kStep, 2, 5, 696, 921, 0, 0);
  FillScreen(kBackground);
  pool.Draw();
  EXPECT_EQ(ScreenPixel(0, 144), static_cast<std::uint32_t>(kColour));
  EXPECT_EQ(ChangedPixels(kBackground), 1);
}

TEST_F(ParticleSystemTest, ExplosionParticleIsNotDrawnAfterItsFifteenthUpdate) {
  constexpr std::uint32_t kBackground = 0x607080;
  pool.AddParticle(kFlicker, 0, 15, 1010, 1020, 0, 0);
  for (int k = 1; k <= 15; ++k) {
    pool.Update();
    FillScreen(kBackground);
    pool.Draw();
    EXPECT_EQ(ChangedPixels(kBackground), k < 15 ? 1 : 0) << "update " << k;
  }
}

}  // namespace
