#include "render/draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cassert>
#include <cstdio>

namespace {
// Where the gauge (the health figure) stands, whatever position its caller gives.
constexpr int kGaugeX = 200;
constexpr int kGaugeY = 50;
// From this value up the gauge is green, below it red.
constexpr int kGaugeGreenFrom = 50;
constexpr int kGameOverX = 270;
constexpr int kGameOverY = 225;
}  // namespace

CDraw* CDraw::s_CDraw = nullptr;

CDraw* CDraw::Instance() {
  if (!s_CDraw) s_CDraw = new CDraw;
  assert(s_CDraw);
  return s_CDraw;
}

CDraw::~CDraw() {
  SetLargeFont(nullptr);
  SetSmallFont(nullptr);
  TTF_Quit();
}

int CDraw::SetVideoMode() {
  m_screen = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (!m_screen) {
    printf("Unable to set 640x480 video: %s\n", SDL_GetError());
    return 1;
  }
  return 0;
}

void CDraw::Blit(SDL_Surface* picture, int x, int y) {
  if (!picture || !m_screen) return;
  // SDL keeps destination coordinates in 16 bits; a far-away picture must not wrap round into
  // view, so anything wholly outside the window is skipped here.
  if (x >= m_screen->w || y >= m_screen->h || x <= -picture->w || y <= -picture->h) return;
  SDL_Rect destination;
  destination.x = static_cast<Sint16>(x);
  destination.y = static_cast<Sint16>(y);
  destination.w = 0;
  destination.h = 0;
  SDL_UpperBlit(picture, nullptr, m_screen, &destination);
}

void CDraw::Lock() {
  if (m_screen && SDL_MUSTLOCK(m_screen)) SDL_LockSurface(m_screen);
}

void CDraw::Unlock() {
  if (m_screen && SDL_MUSTLOCK(m_screen)) SDL_UnlockSurface(m_screen);
}

void CDraw::Flip() {
  if (m_screen) SDL_Flip(m_screen);
}

void CDraw::Clear() {
  if (m_screen) SDL_FillRect(m_screen, nullptr, 0);
}

void CDraw::PutPixel(int x, int y, std::uint32_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight || !m_screen) return;
  Uint32* pixels = static_cast<Uint32*>(m_screen->pixels);
  pixels[(y * m_screen->pitch) / 4 + x] = colour;
}

void CDraw::BlitText(TTF_Font* font, const char* text, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b, int x, int y) {
  if (!font || !text) return;
  SDL_Color colour;
  colour.r = r;
  colour.g = g;
  colour.b = b;
  colour.unused = 0;
  SDL_Surface* rendered = TTF_RenderText_Solid(font, text, colour);
  if (!rendered) return;
  Blit(rendered, x, y);
  SDL_FreeSurface(rendered);
}

void CDraw::DrawText(const char* text, int x, int y, int value, int style) {
  if (style == kTextPlain) {
    BlitText(m_smallFont, text, 255, 255, 255, x, y);
  } else if (value >= kGaugeGreenFrom) {
    BlitText(m_largeFont, text, 0, 255, 0, kGaugeX, kGaugeY);
  } else {
    BlitText(m_largeFont, text, 255, 0, 0, kGaugeX, kGaugeY);
  }
}

void CDraw::DrawGameOver() {
  if (!m_largeFont) return;
  // The quit hint stands one line of the large font below, so the two lines never overlap.
  BlitText(m_largeFont, "GAME OVER", 0, 0, 255, kGameOverX, kGameOverY);
  BlitText(m_largeFont, "Press Q to Quit", 0, 0, 255, kGameOverX,
           kGameOverY + TTF_FontLineSkip(m_largeFont));
}

TTF_Font* CDraw::SetLargeFont(TTF_Font* font) {
  if (m_largeFont && m_largeFont != font) TTF_CloseFont(m_largeFont);
  m_largeFont = font;
  return m_largeFont;
}

TTF_Font* CDraw::SetSmallFont(TTF_Font* font) {
  if (m_smallFont && m_smallFont != font) TTF_CloseFont(m_smallFont);
  m_smallFont = font;
  return m_smallFont;
}
