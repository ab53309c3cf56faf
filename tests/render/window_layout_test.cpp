#include "render/window_layout.h"

#include <gtest/gtest.h>

// The automatic scale leaves a quarter of the desktop free each way.
TEST(WindowLayout, TheAutomaticScaleFitsThreeQuartersOfTheDesktop) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {
      {1920, 1080, 1},  // 2x is 1280 by 960, taller than 810
      {2560, 1440, 2},  {3840, 2160, 3}, {1280, 1024, 1}, {1024, 768, 1},
      {5120, 2880, 4},  {800, 600, 1},   {0, 0, 1},  // an unknown desktop
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

// A scale the player asked for stands while its window fits the whole desktop, and is lowered to
// the largest that fits when it does not; with the desktop unknown it stands.
TEST(WindowLayout, AScaleWhoseWindowDoesNotFitIsLoweredToTheLargestThatFits) {
  struct Case {
    int scale, width, height, fitting;
  };
  const Case cases[] = {
      {3, 1920, 1080, 2},  // 1920 by 1440 is taller than the desktop
      {2, 1920, 1080, 2},  {3, 3840, 2160, 3}, {8, 3840, 2160, 4}, {5, 2560, 1440, 3},
      {2, 1280, 960, 2},   // exactly the desktop
      {2, 1279, 960, 1},   {1, 800, 600, 1},   {1, 320, 240, 1},  // never below 1
      {4, 0, 0, 4},        // an unknown desktop
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingScale(c.scale, c.width, c.height), c.fitting)
        << "scale " << c.scale << " on " << c.width << "x" << c.height;
  }
}

// The whole screen, the frame at the largest whole scale that fits, centred between black bars.
TEST(WindowLayout, FullscreenCentresTheLargestWholeScaleThatFits) {
  struct Case {
    int width, height;
    WindowLayout layout;
  };
  const Case cases[] = {
      {1920, 1080, {2, 320, 60, 1920, 1080}},  {1366, 768, {1, 363, 144, 1366, 768}},
      {3840, 2160, {4, 640, 120, 3840, 2160}}, {640, 480, {1, 0, 0, 640, 480}},
      {1280, 1024, {2, 0, 32, 1280, 1024}},
      // A screen smaller than the frame shows its top-left part.
      {320, 240, {1, 0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const WindowLayout got = FullscreenLayout(c.width, c.height);
    EXPECT_EQ(got.scale, c.layout.scale);
    EXPECT_EQ(got.left, c.layout.left);
    EXPECT_EQ(got.top, c.layout.top);
    EXPECT_EQ(got.width, c.layout.width);
    EXPECT_EQ(got.height, c.layout.height);
  }
}
