#include "render/text_line.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "render/picture.h"
#include "render/picture_library.h"

namespace {
constexpr Uint32 kOpaque = 0xFF000000;
// A pixel at least this opaque is taken as covered by the line.
constexpr Uint32 kHalfCovered = 0x80000000;
// How much lower than the browser the native font library sets this face's baseline, in
// sixteenths of the font's size in pixels.
constexpr int kDropSixteenths = 3;
}  // namespace

// The browser's font library draws the line smoothed, in the page's font registered as the game's
// (web/page.js), on a transparent canvas as tall as the font's size in pixels, without a palette.
// The line is copied lower into a picture of its own and made solid as a solid rendering is: a
// pixel at least half covered takes the line's colour, whose channels are all 0 or 255 and so come
// back exactly; the rest is the transparent black.
CPicture* LinePicture(SDL_Surface* rendered) {
  const int drop = (rendered->h * kDropSixteenths + 8) / 16;
  SDL_Surface* line =
      SDL_CreateRGBSurface(SDL_SWSURFACE, rendered->w, rendered->h + drop, 32, 0, 0, 0, 0);
  if (!line) {
    SDL_FreeSurface(rendered);
    return nullptr;
  }
  // Locked first, as the browser's SDL copies the canvas into memory at the first lock.
  SDL_LockSurface(rendered);
  SDL_LockSurface(line);
  const Uint32* from = static_cast<const Uint32*>(rendered->pixels);
  Uint32* to = static_cast<Uint32*>(line->pixels);
  std::memset(to, 0, static_cast<std::size_t>(line->pitch) * line->h);
  for (int i = 0; i < rendered->w * rendered->h; ++i) {
    to[i + drop * line->w] = (from[i] & kOpaque) >= kHalfCovered ? from[i] | kOpaque : 0;
  }
  SDL_FreeSurface(rendered);
  return new CPicture(line, true, kBlackKey);
}
