#pragma once

#include <cstdint>

#include "render/window_layout.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
class CPicture;

// Text styles of DrawText.
enum TextStyle {
  kTextPlain = 0,  // small font, white, at the position given
  kTextGauge = 1,  // large font at the gauge's fixed place, green from 50 up, red below
};

// The window: a 640 by 480 screen at 32 bits per pixel, and the few ways the game draws on it.
// Everything the game shows goes through here. The window may be shown larger than the frame the
// game draws, scaled by a whole number, or fill the screen; the game still draws the same 640 by
// 480 frame, into a frame of its own that each flip scales into the window.
class CDraw {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  // Where the gauge (the health figure) stands, whatever position its caller gives.
  static constexpr int kGaugeX = 200;
  static constexpr int kGaugeY = 50;
  // The game's one font file, opened in two sizes (points).
  static constexpr const char* kFontFile = "verdana.ttf";
  static constexpr int kLargeFontPoints = 32;
  static constexpr int kSmallFontPoints = 16;
  // The window's scale chosen to fit the desktop (SetVideoMode).
  static constexpr int kAutoScale = 0;

  static CDraw* Instance();
  // Closes the fonts and shuts the font library down.
  virtual ~CDraw();

  // Opens the window, `scale` times the frame's size (kAutoScale: the largest that fits the
  // desktop), or filling the screen. 0 on success; 1 after printing why it failed, also when no
  // display can be reached and SDL would fall back on drawing off screen.
  int SetVideoMode(int scale = 1, bool fullscreen = false);
  // Between the window as it was opened and the whole screen; a failed switch keeps the window as
  // it is.
  void ToggleFullscreen();
  bool IsFullscreen() const { return m_fullscreen; }
  // The frame's pixel under the window's pixel (x, y). False where the window shows no frame (the
  // bars around a picture that fills the screen).
  bool WindowToFrame(int x, int y, int* frameX, int* frameY) const;

  // Draws the whole picture with its top-left corner at window (x, y), cut at the window's edges;
  // a missing picture, or one wholly outside the window, draws nothing.
  void Blit(const CPicture* picture, int x, int y);
  void Lock();
  void Unlock();
  void Flip();
  void Clear();
  // colour is 0xRRGGBB; a pixel outside the window is ignored.
  void PutPixel(int x, int y, std::uint32_t colour);
  // One line of text. The value picks the gauge's colour and is unused in the plain style. A
  // missing font draws nothing. A line is rendered when its text, font or colour is new and then
  // kept, so a frame whose texts are those of the frame before renders and allocates nothing.
  void DrawText(const char* text, int x, int y, int value, TextStyle style);
  // The gauge: a line in the gauge style, which stands at its own place.
  void DrawGauge(const char* text, int value) {
    DrawText(text, kGaugeX, kGaugeY, value, kTextGauge);
  }
  // The game-over lines; a note, such as a new best, goes under them in the same font.
  void DrawGameOver(const char* note = nullptr);
  // "PAUSED" in the middle of the window, in the plain style.
  void DrawPaused();

  // Starts the font library and opens the game's font file in its two sizes, replacing the fonts
  // held before. A size that cannot be opened is reported and its texts are not drawn. Returns
  // false, after printing why, only when the font library itself cannot start.
  bool OpenFonts();
  // The draw owns the fonts it is given: a font that replaces another closes the old one, and
  // the lines rendered in it. Each returns what it stored.
  TTF_Font* SetLargeFont(TTF_Font* font);
  TTF_Font* SetSmallFont(TTF_Font* font);

  // The frame the game draws: the window itself when it is shown at its own size.
  SDL_Surface* GetScreen() const { return m_screen; }
  // What the player sees: the window, whatever its size.
  SDL_Surface* GetWindow() const { return m_window; }

 private:
  static CDraw* s_CDraw;

  // A line of text as rendered, kept for the frames after.
  struct RenderedText {
    static constexpr int kMaxLength = 96;  // longer lines are rendered for their frame only
    TTF_Font* font;
    std::uint32_t colour;  // 0xRRGGBB
    char text[kMaxLength + 1];
    CPicture* picture;  // nullptr: a free entry
    unsigned lastUsed;  // the count of text draws when it was last drawn
  };
  // Enough for every line of two frames: when the texts change, the lines of the frame before are
  // the ones given up.
  static constexpr int kRenderedTexts = 16;

  bool OpenWindow(bool fullscreen);
  static SDL_Surface* SetMode(const WindowLayout& layout, bool fullscreen);
  void KeepFrameApart();
  void ShowFrame();
  void BlitText(TTF_Font* font, const char* text, std::uint32_t colour, int x, int y);
  RenderedText* FindText(TTF_Font* font, const char* text, std::uint32_t colour);
  RenderedText& EntryToReuse();
  void ForgetTexts(TTF_Font* font);

  SDL_Surface* m_screen = nullptr;  // the frame the game draws
  SDL_Surface* m_window = nullptr;  // SDL's video surface; m_screen when not scaled
  WindowLayout m_layout = WindowedLayout(1);
  int m_windowScale = 1;  // the window's scale when it does not fill the screen
  bool m_fullscreen = false;
  int m_desktopWidth = 0;   // pixels, read before the first window opened; 0: unknown
  int m_desktopHeight = 0;
  TTF_Font* m_largeFont = nullptr;  // 32 points
  TTF_Font* m_smallFont = nullptr;  // 16 points
  RenderedText m_texts[kRenderedTexts] = {};
  unsigned m_textDraws = 0;
};
