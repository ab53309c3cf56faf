/*
 * Reads what a real program's window shows, and sets the environment that program runs with.
 * StarShift collects one frame's near-star pixels and searches for the wrap-around horizontal
 * offset that lays most of them onto a later frame. LoadKeyedPicture packs an image's non-black
 * pixels as 0xRRGGBB, so FindPicture can compare them directly against frame pixels.
 */
#include "tests/support/window_frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The stars that drift at the ship's full speed are the nearest ones, drawn in greys 150 to 240
// in steps of 15. Those between the texts at the top and the bottom are compared.
constexpr int kNearStarGreyFrom = 150, kNearStarGreyTo = 240, kStarGreyStep = 15;
constexpr int kStarRowsFrom = 110, kStarRowsTo = 420;

bool IsNearStar(std::uint32_t colour) {
  // Only equal R, G and B with nothing above the low 24 bits pass: 0x969696 has grey 150, and 150
  // * 0x010101 gives 0x969696 back.
  const int grey = colour & 0xFF;
  return colour == static_cast<std::uint32_t>(grey * 0x010101) && grey >= kNearStarGreyFrom &&
         grey <= kNearStarGreyTo && grey % kStarGreyStep == 0;
}
}  // namespace

ProgramWindow::Settings RealWindowSettings(const SdlLibrary& library) {
  // Existing options are kept, joined by ":"; an unset or empty variable leaves just
  // detect_leaks=0.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ProgramWindow::Settings settings = {
      {"ASAN_OPTIONS",
       std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"}};
  if (library.classic) settings.push_back({"LD_LIBRARY_PATH", library.libraryPath});
  return settings;
}

int StarShift(const ProgramWindow::Frame& before, const ProgramWindow::Frame& after) {
  struct Star {
    int x, y;
    std::uint32_t colour;
  };
  std::vector<Star> stars;
  for (int y = kStarRowsFrom; y < kStarRowsTo; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (IsNearStar(before.Pixel(x, y))) stars.push_back({x, y, before.Pixel(x, y)});
    }
  }
  int best = 0, bestMatches = -1;
  const int half = before.width / 2;
  for (int shift = 0; shift <= half; ++shift) {
    // The left shift is tried first and only a strictly higher count replaces the best, so ties
    // keep the smaller, leftward shift; with no stars the result is 0.
    for (int dx : {-shift, shift}) {
      int matches = 0;
      for (const Star& star : stars) {
        // x 5 with dx -10 across a width of 640 gives -5, then 635.
        const int x = ((star.x + dx) % after.width + after.width) % after.width;
        matches += after.Pixel(x, star.y) == star.colour;
      }
      if (matches > bestMatches) {
        best = dx;
        bestMatches = matches;
      }
    }
  }
  return best;
}

KeyedPicture LoadKeyedPicture(const char* file) {
  KeyedPicture picture;
  SDL_Surface* surface = IMG_Load(file);
  if (!surface) return picture;
  picture.width = surface->w;
  picture.height = surface->h;
  SDL_LockSurface(surface);
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 value = 0;
      std::memcpy(&value, row + x * bytes, static_cast<size_t>(bytes));
      Uint8 r, g, b;
      SDL_GetRGB(value, surface->format, &r, &g, &b);
      const std::uint32_t colour = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
      // Black is the key: it is left out, so any colour in the frame matches there.
      if (colour != 0) picture.pixels.push_back({x, y, colour});
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return picture;
}

std::pair<int, int> FindPicture(const ProgramWindow::Frame& frame, const KeyedPicture& picture) {
  if (picture.pixels.empty()) return {-1, -1};
  for (int y = 0; y + picture.height <= frame.height; ++y) {
    for (int x = 0; x + picture.width <= frame.width; ++x) {
      bool whole = true;
      for (const KeyedPicture::Pixel& p : picture.pixels) {
        if (frame.Pixel(x + p.x, y + p.y) != p.colour) {
          whole = false;
          break;
        }
      }
      // The centre comes from integer halving: a 33 by 20 picture found at (100, 50) gives (116,
      // 60).
      if (whole) return {x + picture.width / 2, y + picture.height / 2};
    }
  }
  return {-1, -1};
}
