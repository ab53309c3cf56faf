// The pictures' content where the game depends on it: colour keys that cut the subject out
// cleanly, subjects centred in their box, a radar screen that single-pixel dots show on, and the
// bomb's danger zone marked out to the edge of its hit box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/datagen/data_files.h"
#include "tests/support/picture_pixels.h"

namespace datagen_test {
namespace {

std::vector<PictureCase> KeyedPictures() {
  std::vector<PictureCase> keyed;
  for (const PictureCase& picture : Pictures()) {
    if (picture.key) keyed.push_back(picture);
  }
  return keyed;
}

class KeyedPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    pixels_ = LoadPixels(GetParam().name);
    ASSERT_EQ(pixels_.width, GetParam().width);
    ASSERT_EQ(pixels_.height, GetParam().height);
  }
  std::uint32_t key() const { return *GetParam().key; }
  Pixels pixels_;
};

TEST_P(KeyedPictureTest, BorderIsTheKeySoTheBoxNeverShows) {
  for (int x = 0; x < pixels_.width; ++x) {
    for (int y : {0, pixels_.height - 1}) {
      ASSERT_EQ(pixels_.At(x, y), key()) << "at " << x << "," << y;
    }
  }
  for (int y = 0; y < pixels_.height; ++y) {
    for (int x : {0, pixels_.width - 1}) {
      ASSERT_EQ(pixels_.At(x, y), key()) << "at " << x << "," << y;
    }
  }
}

// A subject pixel near the key would turn transparent on a 16-bit screen (which drops the low
// bits of each channel) and, against a white key, would show as a light fringe.
TEST_P(KeyedPictureTest, SubjectPixelsStayClearOfTheKey) {
  constexpr int kMinBrightestOverBlack = 8;
  constexpr int kMaxBrightestOverWhite = 0xE0;
  for (int y = 0; y < pixels_.height; ++y) {
    for (int x = 0; x < pixels_.width; ++x) {
      const std::uint32_t pixel = pixels_.At(x, y);
      if (pixel == key()) continue;
      if (key() == 0x000000) {
        ASSERT_GE(Brightest(pixel), kMinBrightestOverBlack)
            << Hex(pixel) << " at " << x << "," << y;
      } else {
        ASSERT_LE(Brightest(pixel), kMaxBrightestOverWhite)
            << Hex(pixel) << " at " << x << "," << y;
      }
    }
  }
}

// The game places these by their centre: the subject must fill the box's middle at its size.
TEST_P(KeyedPictureTest, SubjectIsCentredAtItsSize) {
  int left = pixels_.width, top = pixels_.height, right = -1, bottom = -1;
  for (int y = 0; y < pixels_.height; ++y) {
    for (int x = 0; x < pixels_.width; ++x) {
      if (pixels_.At(x, y) == key()) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "no subject at all";
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  for (int extent : {width, height}) {
    EXPECT_GE(extent, GetParam().min_subject);
    EXPECT_LE(extent, GetParam().max_subject);
  }
  constexpr double kCentreTolerance = 2.0;  // pixels
  EXPECT_NEAR((left + right + 1) / 2.0, pixels_.width / 2.0, kCentreTolerance);
  EXPECT_NEAR((top + bottom + 1) / 2.0, pixels_.height / 2.0, kCentreTolerance);
}

INSTANTIATE_TEST_SUITE_P(Pictures, KeyedPictureTest, ::testing::ValuesIn(KeyedPictures()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           std::string name = info.param.name;
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

// The game blits the radar at window (272, 10) and plots each dot (white, grey 0x808080, red,
// cyan; one pixel each) at (wx / 64 + 280, wy / 64 + 20) for a body at world (wx, wy): over the
// field's 0..4999 that is window columns 280..358 and rows 20..98.
TEST(RadarPictureTest, EveryDotPositionIsOnOnePlainDarkColourInsideAVisibleFrame) {
  constexpr int kBlitX = 272, kBlitY = 10;
  constexpr int kFieldEnd = 4999;  // world pixels, the field's last on each axis
  constexpr int kLeft = 280 - kBlitX, kTop = 20 - kBlitY;
  constexpr int kRight = kFieldEnd / 64 + 280 - kBlitX, kBottom = kFieldEnd / 64 + 20 - kBlitY;
  constexpr int kDarkest = 0x20;  // brightest channel allowed for the screen
  const Pixels radar = LoadPixels("radar.png");
  // The frame round the screen, one pixel each side at least, lies inside the picture.
  ASSERT_GT(radar.width, kRight + 1);
  ASSERT_GT(radar.height, kBottom + 1);
  const std::uint32_t screen = radar.At(kLeft, kTop);
  EXPECT_LE(Brightest(screen), kDarkest) << Hex(screen);
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      ASSERT_EQ(radar.At(x, y), screen) << "at " << x << "," << y;
    }
  }
  // The pixels right round the area differ from it, so the screen's edge can be seen.
  for (int x = kLeft - 1; x <= kRight + 1; ++x) {
    EXPECT_NE(radar.At(x, kTop - 1), screen) << "above, at x " << x;
    EXPECT_NE(radar.At(x, kBottom + 1), screen) << "below, at x " << x;
  }
  for (int y = kTop; y <= kBottom; ++y) {
    EXPECT_NE(radar.At(kLeft - 1, y), screen) << "left, at y " << y;
    EXPECT_NE(radar.At(kRight + 1, y), screen) << "right, at y " << y;
  }
}

// The bomb's picture covers its hit box exactly and shows the player the box's limit: bright
// marking runs along the whole of every edge, with no stretch of plain dark between.
TEST(BombPictureTest, DangerZoneIsMarkedAlongEveryEdgeOfTheHitBox) {
  constexpr int kHitBox = 256;     // pixels each way
  constexpr int kMarkDepth = 12;   // pixels in from the edge that the marking lies within
  constexpr int kLongestGap = 16;  // pixels along an edge without marking
  constexpr int kBright = 0xC0;    // brightest channel of a marking pixel
  const Pixels bomb = LoadPixels("bomb.png");
  ASSERT_EQ(bomb.width, kHitBox);
  ASSERT_EQ(bomb.height, kHitBox);
  // Each edge as a walk along it and a step inwards from it.
  struct Edge {
    const char* name;
    int x0, y0, along_x, along_y, in_x, in_y;
  };
  const Edge edges[] = {{"top", 0, 0, 1, 0, 0, 1},
                        {"bottom", 0, kHitBox - 1, 1, 0, 0, -1},
                        {"left", 0, 0, 0, 1, 1, 0},
                        {"right", kHitBox - 1, 0, 0, 1, -1, 0}};
  for (const Edge& edge : edges) {
    for (int start = 0; start < kHitBox; start += kLongestGap) {
      bool marked = false;
      for (int along = start; along < start + kLongestGap && !marked; ++along) {
        for (int in = 0; in < kMarkDepth && !marked; ++in) {
          const int x = edge.x0 + along * edge.along_x + in * edge.in_x;
          const int y = edge.y0 + along * edge.along_y + in * edge.in_y;
          marked = Brightest(bomb.At(x, y)) >= kBright;
        }
      }
      EXPECT_TRUE(marked) << edge.name << " edge, from " << start;
    }
  }
}

}  // namespace
}  // namespace datagen_test
