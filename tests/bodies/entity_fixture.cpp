/*
 * Sets up the state the entity tests share and checks what the headless window shows. StartGame
 * restarts SDL and the globals, rests the singleton ship at a fixed place, parks each asteroid far
 * off and fills the pointer table that tests pass to Update. ShowsPicture and FindShownPixel both
 * build a reference surface with Expected: it loads the picture, applies the optional colour key
 * and blits it onto a background-filled surface in the screen's pixel format. Each then compares
 * or searches that surface pixel by pixel and frees it before returning.
 */
#include "tests/bodies/entity_fixture.h"

#include <SDL_image.h>

#include <cstdlib>

#include "bodies/player.h"
#include "render/draw.h"
#include "tests/support/headless_sdl.h"

namespace {
// Far beyond every field, so no shot, pull or collision test ever reaches them.
constexpr float kParkedX = 100000.0f;
constexpr float kParkedY = 100000.0f;
// Keeps the parked asteroids apart: asteroid 3 sits at x 100600.
constexpr float kParkedSpacing = 200.0f;

std::uint32_t PixelOf(const SDL_Surface* surface, int x, int y) {
  const Uint32* pixels = static_cast<const Uint32*>(surface->pixels);
  // Pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels. The mask drops the
  // top byte so only 0xRRGGBB is compared.
  return pixels[y * surface->pitch / 4 + x] & 0xFFFFFF;
}

// The window as it should look: the background with the picture put on it by SDL itself, the
// way the game's blit does. The caller frees the surface.
SDL_Surface* Expected(const char* file, bool keyed, std::uint32_t key, int x, int y,
                      std::uint32_t background, int* width, int* height) {
  SDL_Surface* picture = IMG_Load(file);
  if (!picture) return nullptr;
  if (keyed) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, key);
  // Copying the screen's masks makes the reference encode colours the way the window does, so
  // pixel values compare directly.
  const SDL_PixelFormat* format = CDraw::Instance()->GetScreen()->format;
  SDL_Surface* expected =
      SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 32, format->Rmask,
                           format->Gmask, format->Bmask, format->Amask);
  SDL_FillRect(expected, nullptr, background);
  SDL_Rect destination{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(picture, nullptr, expected, &destination);
  *width = picture->w;
  *height = picture->h;
  // The width and height were copied out above, because the picture is freed here.
  SDL_FreeSurface(picture);
  return expected;
}

bool InWindow(int x, int y) { return x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight; }
}  // namespace

void EntityTest::StartGame(int state) {
  StartHeadlessSdl();
  ResetGameGlobals(state);
  CPlayer* ship = CPlayer::Instance();
  ship->Init();
  ship->SetX(kShipX);
  ship->SetY(kShipY);
  for (int i = 0; i < kAsteroidCount; ++i) {
    m_asteroids[i].Init();
    m_asteroids[i].SetX(kParkedX + kParkedSpacing * static_cast<float>(i));
    m_asteroids[i].SetY(kParkedY);
    m_asteroids[i].SetVelX(0.0f);
    m_asteroids[i].SetVelY(0.0f);
    // The table points into this fixture's own array, so it is valid only while the fixture lives.
    m_asteroidTable[i] = &m_asteroids[i];
  }
}

void FillScreen(std::uint32_t colour) {
  SDL_FillRect(CDraw::Instance()->GetScreen(), nullptr, colour);
}

::testing::AssertionResult ShowsPicture(const char* file, bool keyed, std::uint32_t key, int x,
                                        int y, std::uint32_t background) {
  int width = 0, height = 0;
  SDL_Surface* expected = Expected(file, keyed, key, x, y, background, &width, &height);
  if (!expected) return ::testing::AssertionFailure() << file << " could not be loaded";
  int compared = 0, shown = 0, wrong = 0;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  // The picture's own area and a ring one pixel wide round it.
  for (int wy = y - 1; wy <= y + height; ++wy) {
    for (int wx = x - 1; wx <= x + width; ++wx) {
      // Ring pixels that fall outside the window are skipped and not counted.
      if (!InWindow(wx, wy)) continue;
      ++compared;
      const std::uint32_t want = PixelOf(expected, wx, wy);
      const std::uint32_t got = ScreenPixel(wx, wy);
      // Counts reference pixels the picture actually changed; with none, a match would prove
      // nothing.
      if (want != background) ++shown;
      // Only the first mismatch writes the message, but the post-increment still counts every
      // mismatch.
      if (got != want && wrong++ == 0) {
        result = ::testing::AssertionFailure()
                 << file << " at (" << x << ", " << y << "): window pixel (" << wx << ", " << wy
                 << ") is 0x" << std::hex << got << ", expected 0x" << want << std::dec;
      }
    }
  }
  SDL_FreeSurface(expected);
  if (wrong > 0) return result << " (" << wrong << " of " << compared << " pixels differ)";
  if (shown == 0) {
    return ::testing::AssertionFailure()
           << file << " shows nothing at (" << x << ", " << y << "): the comparison proves nothing";
  }
  return ::testing::AssertionSuccess();
}

bool FindShownPixel(const char* file, bool keyed, std::uint32_t key, int x, int y,
                    std::uint32_t background, int* windowX, int* windowY) {
  int width = 0, height = 0;
  SDL_Surface* expected = Expected(file, keyed, key, x, y, background, &width, &height);
  if (!expected) return false;
  // The picture's middle in window pixels: a 32-wide picture at x 10 gives middleX 26.
  const int middleX = x + width / 2, middleY = y + height / 2;
  int best = -1;
  for (int wy = y; wy < y + height; ++wy) {
    for (int wx = x; wx < x + width; ++wx) {
      if (!InWindow(wx, wy) || PixelOf(expected, wx, wy) == background) continue;
      // Manhattan distance. Because the test is strict, ties keep the earliest pixel in row-major
      // order.
      const int distance = std::abs(wx - middleX) + std::abs(wy - middleY);
      if (best < 0 || distance < best) {
        best = distance;
        *windowX = wx;
        *windowY = wy;
      }
    }
  }
  SDL_FreeSurface(expected);
  // best stays -1 when every picture pixel inside the window matches the background.
  return best >= 0;
}
