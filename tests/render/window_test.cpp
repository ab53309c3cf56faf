#include "render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "render/draw.h"
#include "render/frame.h"
#include "tests/support/headless_sdl.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessSdl();
    draw = CDraw::Instance();
    draw->Clear();
  }

  CDraw* draw = nullptr;
};

namespace {
// The window as the player sees it, 0xRRGGBB at (x, y).
std::uint32_t WindowPixel(int x, int y) {
  SDL_Surface* window = CDraw::Instance()->Window().Surface();
  return static_cast<const Uint32*>(window->pixels)[y * window->pitch / 4 + x] & 0xFFFFFF;
}

// A frame in which every pixel differs from its neighbours: scaling must keep each one apart.
std::uint32_t PatternAt(int x, int y) { return (x * 7919u + y * 104729u) & 0xFFFFFF; }

void DrawPattern(CDraw& draw) {
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) draw.PutPixel(x, y, PatternAt(x, y));
  }
}
}  // namespace

// At scale N the game still draws its 640 by 480 frame, and the window shows every pixel of it as
// an N by N block; a pointer anywhere in a block is that pixel, up to the window's last pixel.
TEST_F(WindowTest, AScaledWindowShowsEveryPixelOfTheFrameAsASquareBlock) {
  // 2 and 3 are widened by rows written for their scale, 4 by the loop of every larger scale.
  for (int scale : {2, 3, 4, 1}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    ASSERT_EQ(draw->SetVideoMode(scale), 0);
    ASSERT_EQ(draw->GetScreen()->w, 640);
    ASSERT_EQ(draw->GetScreen()->h, 480);
    ASSERT_EQ(draw->Window().Surface()->w, 640 * scale);
    ASSERT_EQ(draw->Window().Surface()->h, 480 * scale);
    DrawPattern(*draw);
    draw->Flip();
    int wrong = 0;
    for (int y = 0; y < 480 * scale; ++y) {
      for (int x = 0; x < 640 * scale; ++x) {
        if (WindowPixel(x, y) != PatternAt(x / scale, y / scale)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    const int corners[][4] = {{0, 0, 0, 0},
                              {scale - 1, scale - 1, 0, 0},
                              {scale, 0, 1, 0},
                              {640 * scale - 1, 480 * scale - 1, 639, 479}};
    for (const auto& c : corners) {
      int x = -1, y = -1;
      EXPECT_TRUE(draw->Window().WindowToFrame(c[0], c[1], &x, &y));
      EXPECT_EQ(x, c[2]) << "window x " << c[0];
      EXPECT_EQ(y, c[3]) << "window y " << c[1];
    }
  }
}

// Fullscreen fills the desktop with the frame at the largest whole scale that fits, centred
// between black bars on which the pointer is no pointer; back from it, the window is as it was,
// showing the same frame.
TEST_F(WindowTest, FullscreenCentresTheFrameBetweenBarsAndTogglesBackToTheWindow) {
  ASSERT_EQ(draw->SetVideoMode(1), 0);
  DrawPattern(*draw);
  draw->Window().ToggleFullscreen();
  if (!draw->Window().IsFullscreen()) GTEST_SKIP() << "this video driver gives no desktop size";
  SDL_Surface* window = draw->Window().Surface();
  const WindowLayout layout = FullscreenLayout(window->w, window->h);
  draw->Flip();
  EXPECT_EQ(WindowPixel(0, 0), 0u);
  EXPECT_EQ(WindowPixel(window->w - 1, window->h - 1), 0u);
  EXPECT_EQ(WindowPixel(layout.left, layout.top), PatternAt(0, 0));
  EXPECT_EQ(WindowPixel(layout.left + 640 * layout.scale - 1, layout.top + 480 * layout.scale - 1),
            PatternAt(639, 479));
  int x = -1, y = -1;
  ASSERT_GT(layout.left, 0) << "a desktop of another shape than the frame's has bars";
  EXPECT_FALSE(draw->Window().WindowToFrame(layout.left - 1, layout.top, &x, &y));
  EXPECT_FALSE(draw->Window().WindowToFrame(window->w - layout.left, layout.top, &x, &y));
  EXPECT_TRUE(draw->Window().WindowToFrame(layout.left, layout.top, &x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  draw->Window().ToggleFullscreen();
  EXPECT_FALSE(draw->Window().IsFullscreen());
  EXPECT_EQ(draw->Window().Surface()->w, 640);
  EXPECT_EQ(draw->Window().Surface()->h, 480);
  EXPECT_EQ(draw->GetScreen(), draw->Window().Surface());
  EXPECT_EQ(ScreenPixel(639, 479), PatternAt(639, 479)) << "the frame survives the switch";
}
