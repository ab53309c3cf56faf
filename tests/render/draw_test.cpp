#include "render/draw.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "render/picture.h"
#include "tests/support/headless_sdl.h"
#include "tests/support/text_check.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes allocated and not yet freed (its allocator interface,
// whose header the compiler does not ship).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
// The bytes of the heap the program holds now; AddressSanitizer's allocator keeps its own count.
std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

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
  const int outside[][2] = {{640, 0},   {-1, 0},   {0, 480},          {0, -1},
                            {700, 479}, {-5, 300}, {1000000, 1000000}};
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
  TTF_Font* large = TTF_OpenFont(CDraw::kFontFile, CDraw::kLargeFontPoints);
  TTF_Font* small = TTF_OpenFont(CDraw::kFontFile, CDraw::kSmallFontPoints);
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
  const CPicture picture(SolidPicture(32, 32, 0x00FF00), false, 0);
  draw->Blit(&picture, -16, -16);
  EXPECT_EQ(ScreenPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(15, 15), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(16, 16), 0u);
  EXPECT_EQ(ScreenPixel(639, 15), 0u) << "nothing wrapped round to the row's other end";
  draw->Blit(&picture, 630, 470);
  EXPECT_EQ(ScreenPixel(639, 479), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(0, 470), 0u);
}

TEST_F(DrawTest, FarAwayPicturesDoNotWrapIntoView) {
  // SDL keeps blit positions in 16 bits: 65636 would land at 100.
  const CPicture picture(SolidPicture(32, 32, 0x00FF00), false, 0);
  draw->Blit(&picture, 65536 + 100, 100);
  draw->Blit(&picture, 100, -65536 + 100);
  EXPECT_FALSE(AreaHas(90, 90, 60, 60, 0x00FF00));
  draw->Blit(nullptr, 10, 10);  // a missing picture draws nothing
}

// A picture's transparent colour is matched in the picture's own format, whatever that is: a
// true-colour picture and a palette picture of the same pixels leave the same window pixels
// alone, exactly those SDL's keyed blit leaves, also where the picture is cut at the edges.
TEST_F(DrawTest, KeyedPicturesLeaveTheirKeyColourUnpaintedInAnyFormat) {
  // A 16 by 16 picture: a white frame (the key) round a pattern of three colours and black.
  const std::uint32_t colours[] = {0x000000, 0xC04020, 0x20C040, 0x2040C0};
  SDL_Surface* trueColour =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_Surface* palette = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 8, 0, 0, 0, 0);
  SDL_Color entries[5];
  for (int i = 0; i < 4; ++i) {
    entries[i] = SDL_Color{static_cast<Uint8>(colours[i] >> 16),
                           static_cast<Uint8>(colours[i] >> 8), static_cast<Uint8>(colours[i]), 0};
  }
  entries[4] = SDL_Color{255, 255, 255, 0};
  SDL_SetColors(palette, entries, 0, 5);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool frame = x < 2 || y < 2 || x > 13 || y > 13;
      const int index = frame ? 4 : (x * 3 + y) % 4;
      SDL_Rect pixel = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
      const SDL_Color& c = entries[index];
      SDL_FillRect(trueColour, &pixel, SDL_MapRGB(trueColour->format, c.r, c.g, c.b));
      SDL_FillRect(palette, &pixel, static_cast<Uint32>(index));
    }
  }
  SDL_Surface* reference = SDL_DisplayFormat(trueColour);
  SDL_SetColorKey(reference, SDL_SRCCOLORKEY, SDL_MapRGB(reference->format, 255, 255, 255));

  constexpr std::uint32_t kBackground = 0x506070;
  auto frameOf = [&](auto drawAt) {
    SDL_FillRect(draw->GetScreen(), nullptr, kBackground);
    for (const SDL_Rect& at :
         {SDL_Rect{100, 100, 0, 0}, SDL_Rect{-5, 300, 0, 0}, SDL_Rect{630, 475, 0, 0}}) {
      drawAt(at.x, at.y);
    }
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(ScreenPixel(x, y));
    }
    return pixels;
  };
  const auto expected = frameOf([&](int x, int y) { SdlBlit(reference, x, y); });
  ASSERT_EQ(expected[102 * 640 + 102], 0x000000u) << "black is drawn";
  ASSERT_EQ(expected[100 * 640 + 100], kBackground) << "the white frame is not";

  const CPicture fromTrueColour(trueColour, true, 0xFFFFFF);
  const CPicture fromPalette(palette, true, 0xFFFFFF);
  EXPECT_TRUE(frameOf([&](int x, int y) { draw->Blit(&fromTrueColour, x, y); }) == expected);
  EXPECT_TRUE(frameOf([&](int x, int y) { draw->Blit(&fromPalette, x, y); }) == expected);
  SDL_FreeSurface(reference);
}

// A kept line is given back when a changed line takes its place: a health figure counting down
// and a score counting up, both changed every frame for thousands of frames, hold the heap flat
// once the kept lines and the font's caches are full. A line not given back costs about 9 KB.
TEST_F(DrawTest, ChangedLinesGiveBackTheLinesTheyReplace) {
  constexpr int kWarmUpFrames = 100;
  constexpr int kFrames = 2000;
  constexpr std::size_t kSlack = 256 * 1024;  // bytes; a frame's lines are about 18 KB
  char figure[12];
  auto drawFrames = [&](int from, int count) {
    for (int frame = from; frame < from + count; ++frame) {
      std::snprintf(figure, sizeof figure, "%d", -frame);
      draw->DrawGauge(figure, frame % 100);
      std::snprintf(figure, sizeof figure, "%d", frame);
      draw->DrawText(figure, 50, 50, 0, kTextPlain);
      draw->DrawText("Using: Plasma Gun", 100, 20, 0, kTextPlain);
    }
  };
  drawFrames(0, kWarmUpFrames);
  const std::size_t before = HeapBytesInUse();
  drawFrames(kWarmUpFrames, kFrames);
  const std::size_t after = HeapBytesInUse();
  EXPECT_LT(after, before + kSlack) << "heap bytes before " << before << ", after " << after;
}
