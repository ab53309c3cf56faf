#pragma once

// Frames compared pixel by pixel against a reference painted from the same files the game reads:
// the same pictures and the same font at the same sizes, blitted through the game's own CDraw. So
// the checks hold whatever the pictures and the font look like.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "render/draw.h"
#include "tests/support/headless_sdl.h"

namespace frame_check {

struct Rect {
  int x;
  int y;
  int w;
  int h;
};

constexpr Rect kWholeWindow{0, 0, kFrameWidth, kFrameHeight};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A copy of the window, 0xRRGGBB per pixel.
class Frame {
 public:
  static Frame Capture() {
    Frame frame;
    frame.m_pixels.resize(kFrameWidth * kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        frame.m_pixels[y * kFrameWidth + x] = ScreenPixel(x, y);
      }
    }
    return frame;
  }

  std::uint32_t At(int x, int y) const { return m_pixels[y * kFrameWidth + x]; }

  // Pixels inside `area` (clipped to the window) that differ from `other`.
  int Differences(const Frame& other, Rect area = kWholeWindow) const {
    int count = 0;
    ForEach(area, [&](int x, int y) { count += At(x, y) != other.At(x, y); });
    return count;
  }

  // Pixels inside `area` of exactly this colour.
  int Count(std::uint32_t colour, Rect area) const {
    int count = 0;
    ForEach(area, [&](int x, int y) { count += At(x, y) == colour; });
    return count;
  }

 private:
  template <typename Visit>
  static void ForEach(Rect area, Visit visit) {
    const int left = area.x < 0 ? 0 : area.x;
    const int top = area.y < 0 ? 0 : area.y;
    const int right = area.x + area.w > kFrameWidth ? kFrameWidth : area.x + area.w;
    const int bottom = area.y + area.h > kFrameHeight ? kFrameHeight : area.y + area.h;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) visit(x, y);
    }
  }

  std::vector<std::uint32_t> m_pixels;
};

// A picture from the game's folder, owned for the scope of a test.
class Picture {
 public:
  explicit Picture(const char* name, bool blackIsTransparent) : m_surface(IMG_Load(name)) {
    if (m_surface && blackIsTransparent) SDL_SetColorKey(m_surface, SDL_SRCCOLORKEY, 0);
  }
  ~Picture() {
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  SDL_Surface* Get() const { return m_surface; }
  // The window area the picture covers when blitted at (x, y).
  Rect At(int x, int y) const { return Rect{x, y, m_surface->w, m_surface->h}; }

 private:
  SDL_Surface* m_surface;
};

// Writes text as the game does: "verdana.ttf" at 16 points (plain lines) or 32 points (the health
// gauge and the game-over text), solid rendering, blitted by SDL.
class TextPainter {
 public:
  TextPainter()
      : m_small(TTF_OpenFont(CDraw::kFontFile, CDraw::kSmallFontPoints)),
        m_large(TTF_OpenFont(CDraw::kFontFile, CDraw::kLargeFontPoints)) {}
  ~TextPainter() {
    if (m_small) TTF_CloseFont(m_small);
    if (m_large) TTF_CloseFont(m_large);
  }
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool Ready() const { return m_small && m_large; }

  // Returns the window area the text covers.
  Rect Small(const char* text, int x, int y, std::uint32_t colour = kWhite) {
    return Paint(m_small, text, x, y, colour);
  }
  Rect Large(const char* text, int x, int y, std::uint32_t colour) {
    return Paint(m_large, text, x, y, colour);
  }

 private:
  static Rect Paint(TTF_Font* font, const char* text, int x, int y, std::uint32_t colour) {
    SDL_Color c;
    c.r = static_cast<Uint8>(colour >> 16);
    c.g = static_cast<Uint8>(colour >> 8);
    c.b = static_cast<Uint8>(colour);
    c.unused = 0;
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, c);
    if (!rendered) return Rect{x, y, 0, 0};
    SdlBlit(rendered, x, y);
    const Rect area{x, y, rendered->w, rendered->h};
    SDL_FreeSurface(rendered);
    return area;
  }

  TTF_Font* m_small;
  TTF_Font* m_large;
};

}  // namespace frame_check
