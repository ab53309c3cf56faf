#pragma once

#include <cstdint>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// Text styles of DrawText.
enum TextStyle {
  kTextPlain = 0,  // small font, white, at the position given
  kTextGauge = 1,  // large font at the gauge's fixed place, green from 50 up, red below
};

// The window: a 640 by 480 screen at 32 bits per pixel, and the few ways the game draws on it.
// Everything the game shows goes through here.
class CDraw {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  static CDraw* Instance();
  // Closes the fonts and shuts the font library down.
  virtual ~CDraw();

  // Opens the window. 0 on success; 1 after printing why it failed.
  int SetVideoMode();

  // Blits the whole picture with its top-left corner at window (x, y); a missing picture, or one
  // wholly outside the window, draws nothing.
  void Blit(SDL_Surface* picture, int x, int y);
  void Lock();
  void Unlock();
  void Flip();
  void Clear();
  // colour is 0xRRGGBB; a pixel outside the window is ignored.
  void PutPixel(int x, int y, std::uint32_t colour);
  // One line of text, rendered afresh and freed once it is on the screen. The value picks the
  // gauge's colour and is unused in the plain style. A missing font draws nothing.
  void DrawText(const char* text, int x, int y, int value, int style);
  void DrawGameOver();

  // The draw owns the fonts it is given: a font that replaces another closes the old one.
  // Each returns what it stored.
  TTF_Font* SetLargeFont(TTF_Font* font);
  TTF_Font* SetSmallFont(TTF_Font* font);

  SDL_Surface* GetScreen() const { return m_screen; }

 private:
  static CDraw* s_CDraw;

  void BlitText(TTF_Font* font, const char* text, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                int x, int y);

  SDL_Surface* m_screen = nullptr;
  TTF_Font* m_largeFont = nullptr;  // 32 points
  TTF_Font* m_smallFont = nullptr;  // 16 points
};
