#include "render/draw.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/support/headless_sdl.h"
#include "tests/support/text_check.h"

namespace {
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessSdl();
    draw = CDraw::Instance();
    draw->Clear();
  }

  Uint32* Words() { return static_cast<Uint32*>(draw->GetScreen()->pixels); }
  int WordsPerRow() { return draw->GetScreen()->pitch / 4; }

  // The colours found in a rectangle of the window.
  bool AreaHas(int left, int top, int width, int height, std::uint32_t colour) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (ScreenPixel(x, y) == colour) return true;
      }
    }
    return false;
  }

  CDraw* draw = nullptr;
};

// A 32-bit picture filled with one colour.
SDL_Surface* SolidPicture(int width, int height, std::uint32_t colour) {
  SDL_Surface* picture =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(picture, nullptr, colour);
  return picture;
}
}  // namespace

TEST_F(DrawTest, TheWindowIs640By480At32BitsPerPixel) {
  SDL_Surface* screen = draw->GetScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 640);
  EXPECT_EQ(screen->h, 480);
  EXPECT_EQ(screen->format->BitsPerPixel, 32);
}

TEST_F(DrawTest, PutPixelWritesTheWordOfItsRowAndColumn) {
  draw->PutPixel(639, 479, 0xABCDEF);
  draw->PutPixel(0, 1, 0x102030);
  EXPECT_EQ(Words()[479 * WordsPerRow() + 639] & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(Words()[WordsPerRow()] & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(Words()[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(Words()[WordsPerRow() - 1] & 0xFFFFFF, 0u) << "nothing spilt to the first row's end";
}

TEST_F(DrawTest, PutPixelOutsideTheWindowWritesNothing) {
  // Guard words round the screen's memory would catch a stray write in the sanitizer build; here
  // the whole screen must stay black.
  const int outside[][2] = {{640, 0}, {-1, 0}, {0, 480}, {0, -1}, {700, 479}, {-5, 300},
                            {1000000, 1000000}};
  for (const auto& p : outside) draw->PutPixel(p[0], p[1], 0xFFFFFF);
  EXPECT_FALSE(AreaHas(0, 0, 640, 480, 0xFFFFFF));
}

TEST_F(DrawTest, GaugeIsGreenFrom50AndRedBelowAlwaysAtItsOwnPlace) {
  struct Case {
    int value;
    std::uint32_t colour;
  };
  const Case cases[] = {{50, 0x00FF00}, {49, 0xFF0000}, {100, 0x00FF00}, {-20, 0xFF0000}};
  for (const Case& c : cases) {
    draw->Clear();
    draw->DrawText("88", 0, 400, c.value, kTextGauge);
    EXPECT_TRUE(AreaHas(200, 50, 60, 40, c.colour)) << c.value;
    EXPECT_FALSE(AreaHas(0, 400, 60, 40, c.colour)) << "the position given is not used";
  }
}

TEST_F(DrawTest, PlainTextIsWhiteAtThePositionGivenWhateverTheValue) {
  for (int value : {0, 49, 100}) {
    draw->Clear();
    draw->DrawText("Task", 50, 450, value, kTextPlain);
    EXPECT_TRUE(AreaHas(50, 450, 60, 25, 0xFFFFFF));
    EXPECT_FALSE(AreaHas(0, 0, 640, 440, 0xFFFFFF));
  }
}

// Two lines in the large font, blue, the quit hint one line below the first so they never
// overlap.
TEST_F(DrawTest, GameOverTextIsTwoBlueLinesInTheMiddle) {
  draw->DrawGameOver();
  const int lineSkip = FontLineSkip(32);
  ASSERT_GT(lineSkip, 30);
  EXPECT_TRUE(ShowsText(32, "GAME OVER", 0x0000FF, 270, 225));
  EXPECT_TRUE(ShowsText(32, "Press Q to Quit", 0x0000FF, 270, 225 + lineSkip));
}

TEST_F(DrawTest, WithoutAFontTextDrawsNothing) {
  TTF_Font* large = TTF_OpenFont("verdana.ttf", 32);
  TTF_Font* small = TTF_OpenFont("verdana.ttf", 16);
  ASSERT_NE(large, nullptr);
  draw->SetLargeFont(nullptr);
  draw->SetSmallFont(nullptr);
  draw->DrawText("Task", 50, 450, 0, kTextPlain);
  draw->DrawText("100", 0, 0, 100, kTextGauge);
  draw->DrawGameOver();
  EXPECT_FALSE(AreaHas(0, 0, 640, 480, 0xFFFFFF));
  EXPECT_FALSE(AreaHas(0, 0, 640, 480, 0x00FF00));
  EXPECT_FALSE(AreaHas(0, 0, 640, 480, 0x0000FF));
  EXPECT_EQ(draw->SetLargeFont(large), large);
  EXPECT_EQ(draw->SetSmallFont(small), small);
}

TEST_F(DrawTest, BlitCutsPicturesAtTheWindowsEdges) {
  SDL_Surface* picture = SolidPicture(32, 32, 0x00FF00);
  draw->Blit(picture, -16, -16);
  EXPECT_EQ(ScreenPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(15, 15), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(16, 16), 0u);
  draw->Blit(picture, 630, 470);
  EXPECT_EQ(ScreenPixel(639, 479), 0x00FF00u);
  SDL_FreeSurface(picture);
}

TEST_F(DrawTest, FarAwayPicturesDoNotWrapIntoView) {
  // SDL keeps blit positions in 16 bits: 65636 would land at 100.
  SDL_Surface* picture = SolidPicture(32, 32, 0x00FF00);
  draw->Blit(picture, 65536 + 100, 100);
  draw->Blit(picture, 100, -65536 + 100);
  EXPECT_FALSE(AreaHas(90, 90, 60, 60, 0x00FF00));
  draw->Blit(nullptr, 10, 10);  // a missing picture draws nothing
  SDL_FreeSurface(picture);
}
