/*
 * Turns picture files into the Pixels form and formats colours for test messages. LoadPixels reads
 * each pixel through the surface's own format, whatever its byte depth. A file that fails to load
 * adds a non-fatal gtest failure and yields an empty picture.
 */
#include "tests/support/picture_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace datagen_test {

Pixels LoadPixels(const std::string& path) {
  Pixels pixels;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    ADD_FAILURE() << path << ": " << IMG_GetError();
    return pixels;
  }
  pixels.width = surface->w;
  pixels.height = surface->h;
  pixels.has_alpha = surface->format->Amask != 0;
  const int bytes = surface->format->BytesPerPixel;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
      Uint32 value = 0;
      // Only BytesPerPixel bytes go into a zeroed value, so a 1-, 2-, 3- or 4-byte pixel is read
      // without running past it.
      std::memcpy(&value, p, static_cast<std::size_t>(bytes));
      Uint8 r = 0, g = 0, b = 0, a = 255;
      SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
      pixels.rgb.push_back((std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
      // Without an alpha mask every alpha is 255.
      pixels.alpha.push_back(pixels.has_alpha ? a : 255);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return pixels;
}

int Brightest(std::uint32_t rgb) {
  // For example, 0x3080C0 gives 0xC0, which is 192.
  return static_cast<int>(std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}));
}

std::string Hex(std::uint32_t rgb) {
  char text[16];
  // Sixteen bytes hold "0x", six digits and the terminator.
  std::snprintf(text, sizeof text, "0x%06X", rgb);
  return text;
}

}  // namespace datagen_test
