#include "bodies/starfield.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "bodies/player.h"
#include "render/draw.h"
#include "tests/bodies/entity_fixture.h"
#include "tests/support/headless_sdl.h"

namespace {

class StarfieldTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    stars.Init();
  }

  void SetShipVelocity(float vx, float vy) {
    CPlayer::Instance()->SetVelX(vx);
    CPlayer::Instance()->SetVelY(vy);
  }

  // The first star of the field, put where a test wants it.
  CStarfield::Star& FirstStar(int x, int y, int depth) {
    CStarfield::Star& star = stars.GetStar(0);
    star.x = x;
    star.y = y;
    star.depth = depth;
    return star;
  }

  ::testing::AssertionResult AllInsideTheWindow() const {
    for (int i = 0; i < CStarfield::kStarCount; ++i) {
      const CStarfield::Star& star = stars.GetStar(i);
      if (star.x < 0 || star.x >= kFrameWidth || star.y < 0 || star.y >= kFrameHeight) {
        return ::testing::AssertionFailure()
               << "star " << i << " at (" << star.x << ", " << star.y << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  CStarfield stars;
};

// Nearer stars are brighter: grey (17 - depth) * 15, from 240 at depth 1 to 15 at depth 16.
TEST_F(StarfieldTest, StartsInsideTheWindowWithGreysByDepth) {
  EXPECT_TRUE(AllInsideTheWindow());
  std::map<int, int> depths;
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    const CStarfield::Star& star = stars.GetStar(i);
    ASSERT_GE(star.depth, 1);
    ASSERT_LE(star.depth, 16);
    const int grey = (17 - star.depth) * 15;
    EXPECT_EQ(star.colour, (grey << 16) | (grey << 8) | grey) << "depth " << star.depth;
    ++depths[star.depth];
  }
  EXPECT_EQ(depths.size(), 16u);
}

TEST_F(StarfieldTest, StarsStandStillWhileTheShipRests) {
  CStarfield::Star before[CStarfield::kStarCount];
  for (int i = 0; i < CStarfield::kStarCount; ++i) before[i] = stars.GetStar(i);
  for (int tick = 0; tick < 10; ++tick) stars.Update();
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    EXPECT_EQ(stars.GetStar(i).x, before[i].x) << i;
    EXPECT_EQ(stars.GetStar(i).y, before[i].y) << i;
  }
}

// A star drifts against the ship's motion by the ship's velocity divided by depth / 4 (at least
// 1, so the nearest stars drift at the full speed), cut toward zero, and comes back on the
// opposite edge however far it went.
TEST_F(StarfieldTest, DriftsAgainstTheShipsMotionAndWrapsRoundTheWindow) {
  struct Case {
    int x, y, depth;
    float vx, vy;
    int expectedX, expectedY;
  };
  const Case cases[] = {
      // Back in from past an edge, at the matching offset.
      {642, 100, 4, 0, 0, 2, 100},
      {-3, 100, 4, 0, 0, 637, 100},
      {100, 482, 4, 0, 0, 100, 2},
      {100, -1, 4, 0, 0, 100, 479},
      {639, 479, 4, -3, -2, 2, 1},
      {0, 0, 4, 3, 2, 637, 478},
      // Nearer stars drift faster.
      {100, 100, 1, 5, -5, 95, 105},
      {100, 100, 2, 5, -5, 95, 105},
      {100, 100, 3, 5, -5, 95, 105},
      {100, 100, 7, 5, -5, 95, 105},
      {100, 100, 8, 3, -3, 98, 101},
      {100, 100, 12, -6, 6, 102, 98},
      {100, 100, 16, 3, -3, 99, 100},
      // Cut toward zero: less than a pixel away from 0 is a whole pixel, toward it nothing.
      {100, 100, 4, 0.5f, -0.5f, 99, 100},
      {0, 0, 4, 0.5f, 0.5f, 0, 0},
      // However fast the ship flies, every star comes back into the window.
      {100, 100, 4, 640, -480, 100, 100},
      {100, 100, 4, 5000, -5000, 220, 300},
      {100, 100, 4, 1e6f, -1e6f, 420, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "star at (" << c.x << ", " << c.y << "), depth "
                                      << c.depth << ", ship at (" << c.vx << ", " << c.vy << ")");
    CStarfield::Star& star = FirstStar(c.x, c.y, c.depth);
    SetShipVelocity(c.vx, c.vy);
    stars.Update();
    EXPECT_EQ(star.x, c.expectedX);
    EXPECT_EQ(star.y, c.expectedY);
  }
}

TEST_F(StarfieldTest, StarsStayInsideTheWindowAtAnySpeed) {
  const float speeds[] = {0.3f, -0.7f, 11, -11, 641, -641, 5000, -5000, 1e6f, -1e6f, 3e9f, -3e9f};
  for (float vx : speeds) {
    for (float vy : speeds) {
      SetShipVelocity(vx, vy);
      for (int tick = 0; tick < 3; ++tick) {
        stars.Update();
        ASSERT_TRUE(AllInsideTheWindow()) << "ship at (" << vx << ", " << vy << ")";
      }
    }
  }
}

TEST_F(StarfieldTest, DrawsEachStarInItsGrey) {
  constexpr std::uint32_t kBackground = 0x0000FF;  // no grey
  SetShipVelocity(3.5f, -2.5f);
  stars.Update();
  FillScreen(kBackground);
  stars.Draw();
  // Where stars share a pixel the later one shows.
  std::map<std::pair<int, int>, int> expected;
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    const CStarfield::Star& star = stars.GetStar(i);
    expected[{star.x, star.y}] = star.colour;
  }
  int changed = 0;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) changed += ScreenPixel(x, y) != kBackground;
  }
  EXPECT_EQ(changed, static_cast<int>(expected.size()));
  for (const auto& [position, colour] : expected) {
    EXPECT_EQ(ScreenPixel(position.first, position.second), static_cast<std::uint32_t>(colour))
        << "star at (" << position.first << ", " << position.second << ")";
  }
}

}  // namespace
