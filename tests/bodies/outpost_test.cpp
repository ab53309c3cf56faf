#include "bodies/outpost.h"

#include <gtest/gtest.h>

#include "bodies/player.h"
#include "render/draw.h"
#include "tests/bodies/entity_fixture.h"
#include "tests/support/headless_sdl.h"

namespace {

using OutpostTest = EntityTest;

TEST_F(OutpostTest, OutpostsStandInsideTheFieldAndTheBombAtOneOfTwoPlaces) {
  bool bombAtRight = false;
  bool bombAtLeft = false;
  for (int i = 0; i < 40; ++i) {
    COutpost outpost;
    outpost.Init(COutpost::kKindOutpost);
    EXPECT_EQ(outpost.GetKind(), COutpost::kKindOutpost);
    EXPECT_TRUE(outpost.IsAlive());
    EXPECT_EQ(outpost.GetHealth(), 150);
    EXPECT_GE(outpost.GetX(), 500.0f);
    EXPECT_LE(outpost.GetX(), 4499.0f);
    EXPECT_GE(outpost.GetY(), 500.0f);
    EXPECT_LE(outpost.GetY(), 4499.0f);

    COutpost bomb;
    bomb.Init(COutpost::kKindBomb);
    EXPECT_EQ(bomb.GetKind(), COutpost::kKindBomb);
    EXPECT_TRUE(bomb.IsAlive());
    EXPECT_EQ(bomb.GetY(), 4000.0f);
    EXPECT_TRUE(bomb.GetX() == 4000.0f || bomb.GetX() == 1000.0f) << bomb.GetX();
    bombAtRight |= bomb.GetX() == 4000.0f;
    bombAtLeft |= bomb.GetX() == 1000.0f;
  }
  EXPECT_TRUE(bombAtRight);
  EXPECT_TRUE(bombAtLeft);
}

// A health of exactly 0 counts, so fifteen hits of 10 destroy a target of 150; but only the
// next Update notes it, and until then the target stays alive.
TEST_F(OutpostTest, DestroyedByTheUpdateAfterItsHealthRunsOut) {
  struct Case {
    int damage;
    int hits;
  };
  for (const Case& c : {Case{10, 15}, Case{200, 1}, Case{149, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.hits << " hits of " << c.damage);
    COutpost outpost;
    outpost.Init(COutpost::kKindOutpost);
    for (int hit = 1; hit < c.hits; ++hit) {
      outpost.Damage(c.damage);
      outpost.Update();
      ASSERT_TRUE(outpost.IsAlive()) << "after hit " << hit;
    }
    outpost.Damage(c.damage);
    EXPECT_TRUE(outpost.IsAlive());
    outpost.Update();
    EXPECT_FALSE(outpost.IsAlive());
    outpost.Update();
    EXPECT_FALSE(outpost.IsAlive());
  }
}

// The picture covers the box that shots hit: its top-left corner where the view puts the target's
// position, like every other body. A destroyed target is not drawn at all.
TEST_F(OutpostTest, IsDrawnOverItsHitBoxUntilDestroyed) {
  struct Case {
    int kind;
    const char* picture;
    bool keyed;
    int windowX, windowY;  // for a ship 10.5 right of and 20.25 below the target's point
  };
  const Case cases[] = {
      {COutpost::kKindOutpost, "outpost.png", true, 293, 203},
      {COutpost::kKindBomb, "bomb.png", true, 293, 203},
  };
  constexpr std::uint32_t kBackground = 0x506070;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    COutpost target;
    target.Init(c.kind);
    CPlayer::Instance()->SetX(target.GetX() + 10.5f);
    CPlayer::Instance()->SetY(target.GetY() + 20.25f);
    FillScreen(kBackground);
    target.Draw();
    EXPECT_TRUE(ShowsPicture(c.picture, c.keyed, 0, c.windowX, c.windowY, kBackground));

    target.Damage(150);
    target.Update();
    FillScreen(kBackground);
    target.Draw();
    int changed = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) changed += ScreenPixel(x, y) != kBackground;
    }
    EXPECT_EQ(changed, 0) << "window pixels changed by a destroyed target";
  }
}

}  // namespace
