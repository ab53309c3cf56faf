// The game's icon as desktop menus and docks load it: one RGBA PNG per size in the icon theme's
// layout, showing the player's fighter on a transparent square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/picture_pixels.h"

namespace {

using datagen_test::Brightest;
using datagen_test::LoadPixels;
using datagen_test::Pixels;

constexpr int kHalfOpaque = 128;    // alpha from which an icon pixel counts as solid
constexpr int kUnseen = 8;          // alpha up to which a pixel cannot be seen on any background
constexpr int kFaintestLight = 24;  // brightest channel (of 255) of light seen over black
// An icon patch counts as clearly solid or empty beyond these shares of solid pixels.
constexpr double kClearlySolid = 0.8;
constexpr double kClearlyEmpty = 0.2;

std::string IconPath(int size) {
  const std::string side = std::to_string(size);
  return std::string(VOIDFALL_ICON_DIR) + "/" + side + "x" + side + "/apps/voidfall.png";
}

// The smallest box holding every pixel for which `solid` holds: left, top, right, bottom
// (the last two exclusive).
struct Box {
  int left, top, right, bottom;
};
template <typename Solid>
Box SolidBox(const Pixels& pixels, Solid solid) {
  Box box{pixels.width, pixels.height, 0, 0};
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (!solid(x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

class IconSizeTest : public ::testing::TestWithParam<int> {};

// Every size: a square RGBA picture whose edge cannot be seen (nothing of the ship or its light is
// cut off there) with the ship solid in the middle.
TEST_P(IconSizeTest, IsTheShipOnATransparentSquare) {
  const int size = GetParam();
  const Pixels icon = LoadPixels(IconPath(size));
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  ASSERT_TRUE(icon.has_alpha) << "without an alpha channel the icon shows as a square";
  for (int i = 0; i < size; ++i) {
    for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, size - 1}, std::pair{0, i},
                               std::pair{size - 1, i}}) {
      ASSERT_LE(icon.Alpha(x, y), kUnseen) << "size " << size << " at " << x << ","
                                                       << y;
    }
  }
  EXPECT_EQ(icon.Alpha(size / 2, size / 2), 255) << "the hull, in the middle";
}

INSTANTIATE_TEST_SUITE_P(EachThemeSize, IconSizeTest, ::testing::Values(32, 48, 64, 128, 256));

// The icon is the ship the player flies: fitted onto the sprite "player.png" (read from the game
// folder), each sprite pixel covering a patch of the largest icon, the two agree wherever the
// patch is clear: a solid hull in the icon is solid in the sprite, and where the sprite shows
// something the icon shows the hull or the flames' light.
TEST(Icon, IsThePlayersShipScaledUp) {
  const Pixels sprite = LoadPixels("player.png");
  const Pixels icon = LoadPixels(IconPath(256));
  ASSERT_EQ(sprite.width, 32);
  ASSERT_EQ(icon.width, 256);
  const auto in_sprite = [&](int x, int y) {
    return sprite.At(x, y) != 0;  // the sprite's colour key is black
  };
  const auto hull = [&](int x, int y) { return icon.Alpha(x, y) >= kHalfOpaque; };
  // Seen over black space, as the sprite is.
  const auto lit = [&](int x, int y) {
    return Brightest(icon.At(x, y)) * icon.Alpha(x, y) / 255 >= kFaintestLight;
  };

  // The fit: the wing tips and the nose, which only the hull reaches (the flames' light lies
  // below, and the two pictures cut it differently), give the offset and the one scale.
  const Box s = SolidBox(sprite, in_sprite);
  const Box i = SolidBox(icon, hull);
  ASSERT_LT(i.left, i.right);
  const double scale = static_cast<double>(s.right - s.left) / (i.right - i.left);
  struct Patch {
    int pixels = 0;
    int hull = 0;
    int lit = 0;
  };
  std::vector<Patch> patches(static_cast<std::size_t>(sprite.width * sprite.height));
  for (int y = i.top; y < icon.height; ++y) {
    for (int x = i.left; x < i.right; ++x) {
      const int sx = s.left + static_cast<int>((x - i.left) * scale);
      const int sy = s.top + static_cast<int>((y - i.top) * scale);
      if (sx >= sprite.width || sy >= sprite.height) continue;
      Patch& patch = patches[sprite.Index(sx, sy)];
      ++patch.pixels;
      patch.hull += hull(x, y);
      patch.lit += lit(x, y) || hull(x, y);
    }
  }
  for (int y = s.top; y < sprite.height; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      const Patch& patch = patches[sprite.Index(x, y)];
      if (patch.pixels == 0) continue;
      const double hull_share = static_cast<double>(patch.hull) / patch.pixels;
      const double lit_share = static_cast<double>(patch.lit) / patch.pixels;
      if (in_sprite(x, y)) {
        EXPECT_GT(lit_share, kClearlyEmpty) << "sprite pixel " << x << "," << y << " is solid";
      } else {
        EXPECT_LT(hull_share, kClearlySolid) << "sprite pixel " << x << "," << y << " is empty";
      }
    }
  }
}

}  // namespace
