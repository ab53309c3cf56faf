#include "render/picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kWindowBytesPerPixel = 4;

// The picture in the window's format; before the window exists it stays as it came.
SDL_Surface* InWindowFormat(SDL_Surface* surface) {
#ifdef __EMSCRIPTEN__
  // The browser's SDL keeps a picture as a canvas, already in the screen's format (its own byte
  // order, an alpha byte of 255 for a picture without one). Its pixels are read into memory once
  // here and kept there, the surface locked for its life: its blit does nothing useful on a locked
  // screen and its colour key nothing at all, so the runs below draw every picture.
  SDL_LockSurface(surface);
  return surface;
#else
  if (!SDL_GetVideoSurface()) return surface;
  SDL_Surface* converted =
      surface->format->Amask ? SDL_DisplayFormatAlpha(surface) : SDL_DisplayFormat(surface);
  if (!converted) return surface;
  SDL_FreeSurface(surface);
  return converted;
#endif
}

bool SameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
         a.Bmask == b.Bmask;
}

// Whether the picture's own alpha decides how it is drawn; in the browser, every picture's alpha
// byte is only the canvas's opacity (see InWindowFormat).
bool HasOwnAlpha(const SDL_PixelFormat& format) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(format);
  return false;
#else
  return format.Amask != 0;
#endif
}
}  // namespace

CPicture::CPicture(SDL_Surface* surface, bool keyed, std::uint32_t key)
    : m_surface(InWindowFormat(surface)) {
  const SDL_Surface* window = SDL_GetVideoSurface();
  if (keyed) {
    // Also set on the surface, for the SDL blit that draws a picture that is not drawn by runs.
    SDL_SetColorKey(
        m_surface, SDL_SRCCOLORKEY | SDL_RLEACCEL,
        SDL_MapRGB(m_surface->format, (key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF));
  }
  m_drawnByRuns = window && !HasOwnAlpha(*m_surface->format) &&
                  m_surface->format->BytesPerPixel == kWindowBytesPerPixel &&
                  SameFormat(*m_surface->format, *window->format);
  if (m_drawnByRuns) FindRuns(keyed, key);
}

CPicture::~CPicture() { SDL_FreeSurface(m_surface); }

int CPicture::Width() const { return m_surface->w; }
int CPicture::Height() const { return m_surface->h; }

void CPicture::FindRuns(bool keyed, std::uint32_t key) {
  if (!keyed) {
    // Every pixel is drawn: a run of the whole width in each row.
    for (int y = 0; y < m_surface->h; ++y) {
      m_runs.push_back(
          Run{static_cast<std::int16_t>(y), 0, static_cast<std::int16_t>(m_surface->w)});
    }
    return;
  }
  const Uint32 transparent =
      SDL_MapRGB(m_surface->format, (key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);
  const Uint32 colourBits =
      m_surface->format->Rmask | m_surface->format->Gmask | m_surface->format->Bmask;
  SDL_LockSurface(m_surface);
  for (int y = 0; y < m_surface->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch);
    auto drawn = [&](int x) { return (row[x] & colourBits) != (transparent & colourBits); };
    for (int x = 0; x < m_surface->w;) {
      while (x < m_surface->w && !drawn(x)) ++x;
      const int left = x;
      while (x < m_surface->w && drawn(x)) ++x;
      if (x > left) {
        m_runs.push_back(Run{static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
                             static_cast<std::int16_t>(x - left)});
      }
    }
  }
  SDL_UnlockSurface(m_surface);
}

void CPicture::DrawOn(SDL_Surface* target, int x, int y) const {
  if (!m_drawnByRuns) {
    SDL_Rect at;
    at.x = static_cast<Sint16>(x);
    at.y = static_cast<Sint16>(y);
    at.w = 0;
    at.h = 0;
    SDL_UpperBlit(m_surface, nullptr, target, &at);
    return;
  }
  Uint8* targetPixels = static_cast<Uint8*>(target->pixels);
  const Uint8* pixels = static_cast<const Uint8*>(m_surface->pixels);
  for (const Run& run : m_runs) {
    const int targetY = y + run.row;
    if (targetY < 0 || targetY >= target->h) continue;
    // Cut the run at the window's left and right edges.
    const int from = std::max(x + run.left, 0);
    const int to = std::min(x + run.left + run.length, static_cast<int>(target->w));
    if (from >= to) continue;
    std::memcpy(targetPixels + targetY * target->pitch + from * kWindowBytesPerPixel,
                pixels + run.row * m_surface->pitch + (from - x) * kWindowBytesPerPixel,
                static_cast<std::size_t>(to - from) * kWindowBytesPerPixel);
  }
}
