#pragma once

#include "render/window_layout.h"

struct SDL_Surface;

// The window the player sees, and the frame the game draws into it. The frame is always 640 by
// 480 (render/frame.h); the window may show it larger, scaled by a whole number, or fill the
// screen with it between black bars. At scale 1 the game draws into the window itself; otherwise
// into a frame of its own that each flip scales into the window.
class CWindow {
 public:
  // The window's scale chosen to fit the desktop.
  static constexpr int kAutoScale = 0;

  virtual ~CWindow();

  // Before SDL starts its video: whether the display answers (render/display_check.h), printing
  // why not in the same line as a window that fails to open.
  static bool DisplayAnswers(bool drawsOnWayland);

  // Opens the window, `scale` times the frame's size (kAutoScale: the largest that fits the
  // desktop; a scale whose window does not fit the desktop is lowered to the largest that does,
  // in one line saying so), or filling the screen. 0 on success; 1 after printing why it failed,
  // also when no display can be reached and SDL would fall back on drawing off screen.
  int Open(int scale, bool fullscreen);
  // Between the window as it was opened and the whole screen, and back to where the window
  // stood; a failed switch keeps the window as it is.
  void ToggleFullscreen();
  bool IsFullscreen() const { return m_fullscreen; }
  // The frame's pixel under the window's pixel (x, y). False where the window shows no frame (the
  // bars around a picture that fills the screen).
  bool WindowToFrame(int x, int y, int* frameX, int* frameY) const;
  // Shows the frame: scales it into the window when they differ, and flips the window.
  void Flip();

  // The frame the game draws: the window itself when it is shown at its own size.
  SDL_Surface* Frame() const { return m_frame; }
  // What the player sees: the window, whatever its size.
  SDL_Surface* Surface() const { return m_window; }

 private:
  bool Reopen(bool fullscreen);
  static SDL_Surface* SetMode(const WindowLayout& layout, bool fullscreen);
  void KeepFrameApart();
  void ScaleFrameIntoWindow();

  SDL_Surface* m_frame = nullptr;   // the frame the game draws
  SDL_Surface* m_window = nullptr;  // SDL's video surface; m_frame when not scaled
  WindowLayout m_layout = WindowedLayout(1);
  int m_windowScale = 1;  // the window's scale when it does not fill the screen
  bool m_fullscreen = false;
  int m_desktopWidth = 0;  // pixels, read before the first window opened; 0: unknown
  int m_desktopHeight = 0;
  // Where the window stood on the desktop before it last filled the screen, in pixels.
  bool m_placeKnown = false;
  int m_placeX = 0;
  int m_placeY = 0;
};
