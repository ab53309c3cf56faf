#include "render/draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/load_report.h"
#include "render/picture.h"
#include "render/text_line.h"

namespace {
// From this value up the gauge is green, below it red.
constexpr int kGaugeGreenFrom = 50;
// Text colours, 0xRRGGBB.
constexpr std::uint32_t kPlainColour = 0xFFFFFF;
constexpr std::uint32_t kGaugeGreen = 0x00FF00;
constexpr std::uint32_t kGaugeRed = 0xFF0000;
constexpr std::uint32_t kGameOverColour = 0x0000FF;
constexpr int kGameOverX = 270;
constexpr int kGameOverY = 225;

#ifdef __EMSCRIPTEN__
// The browser's screen is a canvas's pixels in memory, red in the lowest byte and opacity in the
// highest; the game's colours are 0xRRGGBB, so red and blue change places on the way (they would
// swap on screen otherwise), and every pixel is written opaque, which spares the browser's SDL a
// pass over the whole window each frame to make it so (web/page.js turns that pass off).
constexpr std::uint32_t ScreenColour(std::uint32_t colour) {
  return 0xFF000000 | (colour >> 16 & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16;
}
#else
constexpr std::uint32_t ScreenColour(std::uint32_t colour) { return colour; }
#endif

TTF_Font* OpenFont(int points) {
  TTF_Font* font = TTF_OpenFont(CDraw::kFontFile, points);
  if (!font) printf("TTF_OpenFont: %s\n", SDL_GetError());
  return font;
}
}  // namespace

CDraw* CDraw::s_CDraw = nullptr;

CDraw* CDraw::Instance() {
  if (!s_CDraw) s_CDraw = new CDraw;
  assert(s_CDraw);
  return s_CDraw;
}

CDraw::~CDraw() {
  SetFont(FontSize::kLarge, nullptr);
  SetFont(FontSize::kSmall, nullptr);
  TTF_Quit();
}

void CDraw::Blit(const CPicture* picture, int x, int y) {
  SDL_Surface* frame = m_window.Frame();
  if (!picture || !frame) return;
  // SDL keeps destination coordinates in 16 bits; a far-away picture must not wrap round into
  // view, so anything wholly outside the frame is skipped here.
  if (x >= frame->w || y >= frame->h || x <= -picture->Width() || y <= -picture->Height()) {
    return;
  }
  picture->DrawOn(frame, x, y);
}

void CDraw::Lock() {
  SDL_Surface* frame = m_window.Frame();
  if (frame && SDL_MUSTLOCK(frame)) SDL_LockSurface(frame);
}

void CDraw::Unlock() {
  SDL_Surface* frame = m_window.Frame();
  if (frame && SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void CDraw::Clear() {
  SDL_Surface* frame = m_window.Frame();
  if (!frame) return;
  // Black is 0 in every byte natively (in the browser it is opaque, see ScreenColour). Written
  // plainly, the cleared frame stays in the processor's cache for the drawing that follows; SDL's
  // fill streams it past the cache, and every picture drawn after it then waits on memory (a
  // crowded frame took twice as long).
  constexpr std::uint32_t kBlack = ScreenColour(0x000000);
  if (frame->pixels && kBlack == 0) {
    std::memset(frame->pixels, 0, static_cast<std::size_t>(frame->pitch) * frame->h);
  } else if (frame->pixels) {
    std::fill_n(static_cast<Uint32*>(frame->pixels), frame->pitch / 4 * frame->h, kBlack);
  } else {
    SDL_FillRect(frame, nullptr, 0);
  }
}

void CDraw::PutPixel(int x, int y, std::uint32_t colour) {
  SDL_Surface* frame = m_window.Frame();
  if (x < 0 || x >= kFrameWidth || y < 0 || y >= kFrameHeight || !frame) return;
  Uint32* pixels = static_cast<Uint32*>(frame->pixels);
  pixels[(y * frame->pitch) / 4 + x] = ScreenColour(colour);
}

void CDraw::FillRect(int x, int y, int width, int height, std::uint32_t colour) {
  SDL_Surface* frame = m_window.Frame();
  if (!frame || !frame->pixels || width <= 0 || height <= 0) return;
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, kFrameWidth), bottom = std::min(y + height, kFrameHeight);
  // Written plainly, as PutPixel writes: the browser's SDL fills no surface that is locked, and
  // the frame is locked while the game draws it.
  for (int row = top; row < bottom; ++row) {
    Uint32* pixels = static_cast<Uint32*>(frame->pixels) + row * frame->pitch / 4;
    std::fill(pixels + left, pixels + right, ScreenColour(colour));
  }
}

void CDraw::ShadeFrame() {
  SDL_Surface* frame = m_window.Frame();
  if (!frame || !frame->pixels) return;
  // Each colour byte is divided by four, and the byte that is no colour (the browser's opacity)
  // is kept.
  constexpr std::uint32_t kColourBytes = 0x00FFFFFF;
  constexpr std::uint32_t kQuarterOfEachByte = 0x003F3F3F;
  for (int y = 0; y < kFrameHeight; ++y) {
    Uint32* row = static_cast<Uint32*>(frame->pixels) + y * frame->pitch / 4;
    for (int x = 0; x < kFrameWidth; ++x) {
      row[x] = ((row[x] >> 2) & kQuarterOfEachByte) | (row[x] & ~kColourBytes);
    }
  }
}

CDraw::RenderedText* CDraw::FindText(TTF_Font* font, const char* text, std::uint32_t colour) {
  for (RenderedText& entry : m_texts) {
    if (entry.picture && entry.font == font && entry.colour == colour &&
        std::strcmp(entry.text, text) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

CDraw::RenderedText& CDraw::EntryToReuse() {
  RenderedText* oldest = &m_texts[0];
  for (RenderedText& entry : m_texts) {
    if (!entry.picture) return entry;
    if (entry.lastUsed < oldest->lastUsed) oldest = &entry;
  }
  delete oldest->picture;
  oldest->picture = nullptr;
  return *oldest;
}

void CDraw::ForgetTexts(TTF_Font* font) {
  for (RenderedText& entry : m_texts) {
    if (entry.picture && entry.font == font) {
      delete entry.picture;
      entry.picture = nullptr;
    }
  }
}

void CDraw::BlitText(TTF_Font* font, const char* text, std::uint32_t colour, int x, int y) {
  if (!font || !text) return;
  ++m_textDraws;
  if (RenderedText* kept = FindText(font, text, colour)) {
    kept->lastUsed = m_textDraws;
    Blit(kept->picture, x, y);
    return;
  }
  SDL_Color sdlColour;
  sdlColour.r = (colour >> 16) & 0xFF;
  sdlColour.g = (colour >> 8) & 0xFF;
  sdlColour.b = colour & 0xFF;
  sdlColour.unused = 0;
  SDL_Surface* rendered = TTF_RenderText_Solid(font, text, sdlColour);
  if (!rendered) return;
  CPicture* line = LinePicture(rendered);
  Blit(line, x, y);
  if (std::strlen(text) > RenderedText::kMaxLength) {
    delete line;
    return;
  }
  RenderedText& entry = EntryToReuse();
  entry.font = font;
  entry.colour = colour;
  std::strcpy(entry.text, text);
  entry.picture = line;
  entry.lastUsed = m_textDraws;
}

void CDraw::DrawText(const char* text, int x, int y, int value, TextStyle style) {
  if (style == kTextPlain) {
    BlitText(Font(FontSize::kSmall), text, kPlainColour, x, y);
  } else {
    BlitText(Font(FontSize::kLarge), text, value >= kGaugeGreenFrom ? kGaugeGreen : kGaugeRed,
             kGaugeX, kGaugeY);
  }
}

bool CDraw::MeasureText(const char* text, int* width, int* height) const {
  TTF_Font* font = Font(FontSize::kSmall);
  return font && TTF_SizeText(font, text, width, height) == 0;
}

void CDraw::DrawGameOver(const char* note) {
  TTF_Font* font = Font(FontSize::kLarge);
  if (!font) return;
  // The quit hint stands one line of the large font below, so the two lines never overlap.
  const int lineSkip = TTF_FontLineSkip(font);
  BlitText(font, "GAME OVER", kGameOverColour, kGameOverX, kGameOverY);
  BlitText(font, "Press Q to Quit", kGameOverColour, kGameOverX, kGameOverY + lineSkip);
  if (note) BlitText(font, note, kGameOverColour, kGameOverX, kGameOverY + 2 * lineSkip);
}

bool CDraw::OpenFonts() {
  if (TTF_Init() == -1) {
    printf("TTF_Init: %s\n", SDL_GetError());
    return false;
  }
  const bool largeOpened = SetFont(FontSize::kLarge, OpenFont(kLargeFontPoints)) != nullptr;
  const bool smallOpened = SetFont(FontSize::kSmall, OpenFont(kSmallFontPoints)) != nullptr;
  if (!largeOpened || !smallOpened) platform::ReportLoadFailure(kFontFile, SDL_GetError());
  return true;
}

TTF_Font* CDraw::SetFont(FontSize size, TTF_Font* font) {
  TTF_Font*& held = m_fonts[static_cast<int>(size)];
  if (held && held != font) {
    ForgetTexts(held);
    TTF_CloseFont(held);
  }
  held = font;
  return held;
}
