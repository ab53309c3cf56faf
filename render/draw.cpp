#include "render/draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/load_report.h"
#include "render/picture.h"
#include "render/picture_library.h"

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

// The video drivers that show no window to a player at the screen: those that draw off screen,
// and those that draw the game as characters in a terminal or on the console's framebuffer.
// Without a display, SDL falls back on one of them by itself (SDL 2 on "offscreen" or "dummy",
// the classic SDL 1.2 on "caca", which plays the game as coloured characters in the terminal).
constexpr const char* kDriversWithoutAWindow[] = {
    "offscreen", "dummy", "caca", "aalib", "fbcon", "directfb", "svgalib", "ggi",
};

// When SDL has fallen back on a driver that shows no window and the player has asked for no
// video driver, the game would run where nobody sees it. Writes why into `reason` and returns
// false in that case.
bool WindowCanBeSeen(char* reason, std::size_t size) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;  // the player's choice, such as the tests' dummy driver
  char driver[32] = "";
  if (!SDL_VideoDriverName(driver, sizeof driver)) return true;
  bool shown = true;
  for (const char* name : kDriversWithoutAWindow) {
    if (std::strcmp(driver, name) == 0) shown = false;
  }
  if (shown) return true;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (display && *display) {
    std::snprintf(reason, size, "cannot open the display \"%s\"", display);
  } else if (wayland && *wayland) {
    std::snprintf(reason, size, "cannot open the display \"%s\"", wayland);
  } else {
    std::snprintf(reason, size, "no display to show the window on (DISPLAY is not set)");
  }
  return false;
}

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

// A rendered line as a picture whose background is transparent. Takes over `rendered`.
CPicture* LinePicture(SDL_Surface* rendered) {
#ifdef __EMSCRIPTEN__
  // The browser's font library draws the line smoothed, in the page's font registered as the
  // game's (web/page.js), on a transparent canvas as tall as the font's size in pixels, without a
  // palette, and with the baseline 3/16 of that size higher than the native font library sets it
  // for this face. The line is copied that much lower into a picture of its own and made solid as
  // a solid rendering is: a pixel at least half covered takes the line's colour, whose channels
  // are all 0 or 255 and so come back exactly; the rest is the transparent black.
  constexpr Uint32 kOpaque = 0xFF000000;
  constexpr Uint32 kHalfCovered = 0x80000000;
  constexpr int kDropSixteenths = 3;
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
#endif
  // A solid rendering is an 8-bit picture whose colour 0 is its background.
  const SDL_Color background = rendered->format->palette->colors[0];
  const std::uint32_t key = (background.r << 16) | (background.g << 8) | background.b;
  return new CPicture(rendered, true, key);
}

// Widens one row of `width` pixels into `target`, each pixel `Scale` times. With the scale known
// to the compiler the copies become wide stores: at scale 2 the scaling takes half the time it
// takes with the scale read at run time. Larger scales, rarer, take the plain loop.
template <int Scale>
void WidenRow(const Uint32* source, Uint32* target, int width) {
  for (int x = 0; x < width; ++x) {
    for (int i = 0; i < Scale; ++i) target[x * Scale + i] = source[x];
  }
}

void WidenRow(const Uint32* source, Uint32* target, int width, int scale) {
  switch (scale) {
    case 2:
      WidenRow<2>(source, target, width);
      return;
    case 3:
      WidenRow<3>(source, target, width);
      return;
    default:
      for (int x = 0; x < width; ++x) {
        for (int i = 0; i < scale; ++i) *target++ = source[x];
      }
  }
}
}  // namespace

CDraw* CDraw::s_CDraw = nullptr;

CDraw* CDraw::Instance() {
  if (!s_CDraw) s_CDraw = new CDraw;
  assert(s_CDraw);
  return s_CDraw;
}

CDraw::~CDraw() {
  if (m_screen != m_window) SDL_FreeSurface(m_screen);
  SetLargeFont(nullptr);
  SetSmallFont(nullptr);
  TTF_Quit();
}

int CDraw::SetVideoMode(int scale, bool fullscreen) {
  char reason[160];
  if (!WindowCanBeSeen(reason, sizeof reason)) {
    printf("Unable to set 640x480 video: %s\n", reason);
    return 1;
  }
  // Before the first window opens, the current video mode is the desktop's.
  const SDL_VideoInfo* desktop = m_window ? nullptr : SDL_GetVideoInfo();
  if (desktop) {
    m_desktopWidth = desktop->current_w;
    m_desktopHeight = desktop->current_h;
  }
  m_windowScale = scale == kAutoScale ? AutoScale(m_desktopWidth, m_desktopHeight) : scale;
  if (!OpenWindow(fullscreen)) {
    printf("Unable to set 640x480 video: %s\n", SDL_GetError());
    return 1;
  }
  return 0;
}

void CDraw::ToggleFullscreen() {
  if (m_window) OpenWindow(!m_fullscreen);
}

bool CDraw::OpenWindow(bool fullscreen) {
  // Fullscreen needs the desktop's size; where it is unknown the window stays a window.
  const bool fillsScreen = fullscreen && m_desktopWidth > 0 && m_desktopHeight > 0;
  WindowLayout layout = fillsScreen ? FullscreenLayout(m_desktopWidth, m_desktopHeight)
                                    : WindowedLayout(m_windowScale);
  // While the window changes, the frame is kept apart from it, so what it shows survives.
  if (m_window) KeepFrameApart();
  SDL_Surface* window = SetMode(layout, fillsScreen);
  if (!window && m_window) {
    // SDL keeps no window after a failed switch: open the one there was again.
    window = SetMode(m_layout, m_fullscreen);
    layout = m_layout;
  } else {
    m_fullscreen = fillsScreen;
  }
  // With no window at all the game draws on into its frame, and the flips show nothing.
  m_window = window;
  if (!m_window) return false;
  m_layout = layout;
  if (layout.scale != 1 || layout.width != kWidth || layout.height != kHeight) {
    KeepFrameApart();
    SDL_FillRect(m_window, nullptr, 0);  // the bars
  } else if (m_screen && m_screen != m_window) {
    SDL_BlitSurface(m_screen, nullptr, m_window, nullptr);
    SDL_FreeSurface(m_screen);
    m_screen = m_window;
  } else {
    m_screen = m_window;
  }
  return true;
}

SDL_Surface* CDraw::SetMode(const WindowLayout& layout, bool fullscreen) {
  return SDL_SetVideoMode(layout.width, layout.height, 32,
                          SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0));
}

// Gives the game a frame of its own, in the window's format so that no pixel is converted,
// holding what the window shows when the game drew into it directly.
void CDraw::KeepFrameApart() {
  if (m_screen && m_screen != m_window) return;
  const SDL_PixelFormat* format = m_window->format;
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32, format->Rmask,
                                            format->Gmask, format->Bmask, 0);
  if (frame && m_screen) SDL_BlitSurface(m_screen, nullptr, frame, nullptr);
  m_screen = frame;
}

// Scales the frame into the window: each of its pixels becomes a square of scale by scale pixels.
// A row is widened once and then copied for the rows below it.
void CDraw::ShowFrame() {
  if (!m_screen || (SDL_MUSTLOCK(m_window) && SDL_LockSurface(m_window) != 0)) return;
  const int scale = m_layout.scale;
  const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * scale * sizeof(Uint32);
  Uint8* windowPixels = static_cast<Uint8*>(m_window->pixels);
  for (int y = 0; y < kHeight; ++y) {
    const Uint32* source =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_screen->pixels) +
                                        static_cast<std::size_t>(y) * m_screen->pitch);
    Uint8* first = windowPixels + static_cast<std::size_t>(m_layout.top + y * scale) *
                                      m_window->pitch + m_layout.left * sizeof(Uint32);
    WidenRow(source, reinterpret_cast<Uint32*>(first), kWidth, scale);
    for (int i = 1; i < scale; ++i) std::memcpy(first + i * m_window->pitch, first, rowBytes);
  }
  if (SDL_MUSTLOCK(m_window)) SDL_UnlockSurface(m_window);
}

bool CDraw::WindowToFrame(int x, int y, int* frameX, int* frameY) const {
  if (m_screen == m_window) {
    *frameX = x;
    *frameY = y;
    return true;
  }
  const int left = x - m_layout.left;
  const int top = y - m_layout.top;
  if (left < 0 || top < 0 || left >= kWidth * m_layout.scale || top >= kHeight * m_layout.scale) {
    return false;
  }
  *frameX = left / m_layout.scale;
  *frameY = top / m_layout.scale;
  return true;
}

void CDraw::Blit(const CPicture* picture, int x, int y) {
  if (!picture || !m_screen) return;
  // SDL keeps destination coordinates in 16 bits; a far-away picture must not wrap round into
  // view, so anything wholly outside the window is skipped here.
  if (x >= m_screen->w || y >= m_screen->h || x <= -picture->Width() || y <= -picture->Height()) {
    return;
  }
  picture->DrawOn(m_screen, x, y);
}

void CDraw::Lock() {
  if (m_screen && SDL_MUSTLOCK(m_screen)) SDL_LockSurface(m_screen);
}

void CDraw::Unlock() {
  if (m_screen && SDL_MUSTLOCK(m_screen)) SDL_UnlockSurface(m_screen);
}

void CDraw::Flip() {
  if (!m_window) return;
  if (m_screen != m_window) ShowFrame();
  SDL_Flip(m_window);
}

void CDraw::Clear() {
  if (!m_screen) return;
  // Black is 0 in every byte natively (in the browser it is opaque, see ScreenColour). Written
  // plainly, the cleared window stays in the processor's cache for the drawing that follows; SDL's
  // fill streams it past the cache, and every picture drawn after it then waits on memory (a
  // crowded frame took twice as long).
  constexpr std::uint32_t kBlack = ScreenColour(0x000000);
  if (m_screen->pixels && kBlack == 0) {
    std::memset(m_screen->pixels, 0, static_cast<std::size_t>(m_screen->pitch) * m_screen->h);
  } else if (m_screen->pixels) {
    std::fill_n(static_cast<Uint32*>(m_screen->pixels), m_screen->pitch / 4 * m_screen->h, kBlack);
  } else {
    SDL_FillRect(m_screen, nullptr, 0);
  }
}

void CDraw::PutPixel(int x, int y, std::uint32_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight || !m_screen) return;
  Uint32* pixels = static_cast<Uint32*>(m_screen->pixels);
  pixels[(y * m_screen->pitch) / 4 + x] = ScreenColour(colour);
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
    BlitText(m_smallFont, text, kPlainColour, x, y);
  } else {
    BlitText(m_largeFont, text, value >= kGaugeGreenFrom ? kGaugeGreen : kGaugeRed, kGaugeX,
             kGaugeY);
  }
}

void CDraw::DrawGameOver(const char* note) {
  if (!m_largeFont) return;
  // The quit hint stands one line of the large font below, so the two lines never overlap.
  BlitText(m_largeFont, "GAME OVER", kGameOverColour, kGameOverX, kGameOverY);
  BlitText(m_largeFont, "Press Q to Quit", kGameOverColour, kGameOverX,
           kGameOverY + TTF_FontLineSkip(m_largeFont));
  if (note) {
    BlitText(m_largeFont, note, kGameOverColour, kGameOverX,
             kGameOverY + 2 * TTF_FontLineSkip(m_largeFont));
  }
}

void CDraw::DrawPaused() {
  constexpr const char* kPaused = "PAUSED";
  int width = 0, height = 0;
  if (!m_smallFont || TTF_SizeText(m_smallFont, kPaused, &width, &height) != 0) return;
  BlitText(m_smallFont, kPaused, kPlainColour, (kWidth - width) / 2, (kHeight - height) / 2);
}

bool CDraw::OpenFonts() {
  if (TTF_Init() == -1) {
    printf("TTF_Init: %s\n", SDL_GetError());
    return false;
  }
  const bool largeOpened = SetLargeFont(OpenFont(kLargeFontPoints)) != nullptr;
  const bool smallOpened = SetSmallFont(OpenFont(kSmallFontPoints)) != nullptr;
  if (!largeOpened || !smallOpened) platform::ReportLoadFailure(kFontFile, SDL_GetError());
  return true;
}

TTF_Font* CDraw::SetLargeFont(TTF_Font* font) {
  if (m_largeFont && m_largeFont != font) {
    ForgetTexts(m_largeFont);
    TTF_CloseFont(m_largeFont);
  }
  m_largeFont = font;
  return m_largeFont;
}

TTF_Font* CDraw::SetSmallFont(TTF_Font* font) {
  if (m_smallFont && m_smallFont != font) {
    ForgetTexts(m_smallFont);
    TTF_CloseFont(m_smallFont);
  }
  m_smallFont = font;
  return m_smallFont;
}
