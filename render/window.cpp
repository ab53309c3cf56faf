#include "render/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/display_check.h"
#include "render/frame.h"
#include "render/window_place.h"

namespace {
// What the player reads when no window can be opened, before the reason.
constexpr const char kNoWindow[] = "Unable to set 640x480 video: ";

// The video drivers that show no window to a player at the screen: those that draw off screen,
// and those that draw the game as characters in a terminal or on the console's framebuffer.
// Without a display, SDL falls back on one of them by itself (SDL 2 on "offscreen" or "dummy",
// the classic SDL 1.2 on "caca", which plays the game as coloured characters in the terminal).
constexpr const char* kDriversWithoutAWindow[] = {
    "offscreen", "dummy", "caca", "aalib", "fbcon", "directfb", "svgalib", "ggi",
};

// Whether SDL's video driver shows a window to a player at the screen.
bool DriverShowsAWindow() {
  char driver[32] = "";
  if (!SDL_VideoDriverName(driver, sizeof driver)) return true;
  for (const char* name : kDriversWithoutAWindow) {
    if (std::strcmp(driver, name) == 0) return false;
  }
  return true;
}

// When SDL has fallen back on a driver that shows no window and the player has asked for no
// video driver, the game would run where nobody sees it. Writes why into `reason` and returns
// false in that case.
bool WindowCanBeSeen(char* reason, std::size_t size) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;  // the player's choice, such as the tests' dummy driver
  if (DriverShowsAWindow()) return true;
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

CWindow::~CWindow() {
  if (m_frame != m_window) SDL_FreeSurface(m_frame);
}

bool CWindow::DisplayAnswers(bool drawsOnWayland) {
  char reason[160];
  if (::DisplayAnswers(drawsOnWayland, reason, sizeof reason)) return true;
  printf("%s%s\n", kNoWindow, reason);
  return false;
}

int CWindow::Open(int scale, bool fullscreen) {
  char reason[160];
  if (!WindowCanBeSeen(reason, sizeof reason)) {
    printf("%s%s\n", kNoWindow, reason);
    return 1;
  }
  // Before the first window opens, the current video mode is the desktop's.
  const SDL_VideoInfo* desktop = m_window ? nullptr : SDL_GetVideoInfo();
  if (desktop) {
    m_desktopWidth = desktop->current_w;
    m_desktopHeight = desktop->current_h;
  }
  if (scale == kAutoScale) {
    m_windowScale = AutoScale(m_desktopWidth, m_desktopHeight);
  } else if (DriverShowsAWindow()) {
    // A window larger than the desktop would run off its edges. A driver that shows no window,
    // such as the tests' dummy one, has no desktop to fit.
    m_windowScale = FittingScale(scale, m_desktopWidth, m_desktopHeight);
    if (m_windowScale != scale) {
      printf("The window at scale %d, %d by %d, does not fit the desktop's %d by %d; using "
             "scale %d.\n",
             scale, kFrameWidth * scale, kFrameHeight * scale, m_desktopWidth, m_desktopHeight,
             m_windowScale);
    }
  } else {
    m_windowScale = scale;
  }
  if (!Reopen(fullscreen)) {
    printf("%s%s\n", kNoWindow, SDL_GetError());
    return 1;
  }
  return 0;
}

void CWindow::ToggleFullscreen() {
  if (m_window) Reopen(!m_fullscreen);
}

bool CWindow::Reopen(bool fullscreen) {
  // Fullscreen needs the desktop's size; where it is unknown the window stays a window.
  const bool fillsScreen = fullscreen && m_desktopWidth > 0 && m_desktopHeight > 0;
  // Where the window stands before it gives way to the whole screen, to put it back there.
  if (m_window && !m_fullscreen && fillsScreen) {
    m_placeKnown = ReadWindowPlace(&m_placeX, &m_placeY);
  }
  const bool leavesTheScreen = m_window && m_fullscreen && !fillsScreen;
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
  // Back from the whole screen, the window goes back where it stood: the classic library would
  // open it in the screen's corner. A place the player has chosen for every window, with
  // SDL_VIDEO_WINDOW_POS or SDL_VIDEO_CENTERED, is the library's to keep.
  const bool placeChosen = std::getenv("SDL_VIDEO_WINDOW_POS") || std::getenv("SDL_VIDEO_CENTERED");
  if (window && leavesTheScreen && !m_fullscreen && m_placeKnown && !placeChosen) {
    PutWindowAt(m_placeX, m_placeY);
  }
  // With no window at all the game draws on into its frame, and the flips show nothing.
  m_window = window;
  if (!m_window) return false;
  m_layout = layout;
  if (layout.scale != 1 || layout.width != kFrameWidth || layout.height != kFrameHeight) {
    KeepFrameApart();
    SDL_FillRect(m_window, nullptr, 0);  // the bars
  } else if (m_frame && m_frame != m_window) {
    SDL_BlitSurface(m_frame, nullptr, m_window, nullptr);
    SDL_FreeSurface(m_frame);
    m_frame = m_window;
  } else {
    m_frame = m_window;
  }
  return true;
}

SDL_Surface* CWindow::SetMode(const WindowLayout& layout, bool fullscreen) {
  return SDL_SetVideoMode(layout.width, layout.height, 32,
                          SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0));
}

// Gives the game a frame of its own, in the window's format so that no pixel is converted,
// holding what the window shows when the game drew into it directly.
void CWindow::KeepFrameApart() {
  if (m_frame && m_frame != m_window) return;
  const SDL_PixelFormat* format = m_window->format;
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 32,
                                            format->Rmask, format->Gmask, format->Bmask, 0);
  if (frame && m_frame) SDL_BlitSurface(m_frame, nullptr, frame, nullptr);
  m_frame = frame;
}

// Each of the frame's pixels becomes a square of scale by scale pixels of the window. A row is
// widened once and then copied for the rows below it.
void CWindow::ScaleFrameIntoWindow() {
  if (!m_frame || (SDL_MUSTLOCK(m_window) && SDL_LockSurface(m_window) != 0)) return;
  const int scale = m_layout.scale;
  const std::size_t rowBytes = static_cast<std::size_t>(kFrameWidth) * scale * sizeof(Uint32);
  Uint8* windowPixels = static_cast<Uint8*>(m_window->pixels);
  for (int y = 0; y < kFrameHeight; ++y) {
    const Uint32* source =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_frame->pixels) +
                                        static_cast<std::size_t>(y) * m_frame->pitch);
    Uint8* first = windowPixels + static_cast<std::size_t>(m_layout.top + y * scale) *
                                      m_window->pitch + m_layout.left * sizeof(Uint32);
    WidenRow(source, reinterpret_cast<Uint32*>(first), kFrameWidth, scale);
    for (int i = 1; i < scale; ++i) std::memcpy(first + i * m_window->pitch, first, rowBytes);
  }
  if (SDL_MUSTLOCK(m_window)) SDL_UnlockSurface(m_window);
}

bool CWindow::WindowToFrame(int x, int y, int* frameX, int* frameY) const {
  if (m_frame == m_window) {
    *frameX = x;
    *frameY = y;
    return true;
  }
  const int left = x - m_layout.left;
  const int top = y - m_layout.top;
  if (left < 0 || top < 0 || left >= kFrameWidth * m_layout.scale ||
      top >= kFrameHeight * m_layout.scale) {
    return false;
  }
  *frameX = left / m_layout.scale;
  *frameY = top / m_layout.scale;
  return true;
}

void CWindow::Flip() {
  if (!m_window) return;
  if (m_frame != m_window) ScaleFrameIntoWindow();
  SDL_Flip(m_window);
}
