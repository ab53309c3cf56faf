#pragma once

#include <cstdint>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
class CPicture;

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
  // Where the gauge (the health figure) stands, whatever position its caller gives.
  static constexpr int kGaugeX = 200;
  static constexpr int kGaugeY = 50;

  static CDraw* Instance();
  // Closes the fonts and shuts the font library down.
  virtual ~CDraw();

  // Opens the window. 0 on success; 1 after printing why it failed, also when no display can be
  // reached and SDL would fall back on drawing off screen.
  int SetVideoMode();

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

  // The draw owns the fonts it is given: a font that replaces another closes the old one, and
  // the lines rendered in it. Each returns what it stored.
  TTF_Font* SetLargeFont(TTF_Font* font);
  TTF_Font* SetSmallFont(TTF_Font* font);

  SDL_Surface* GetScreen() const { return m_screen; }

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

  void BlitText(TTF_Font* font, const char* text, std::uint32_t colour, int x, int y);
  RenderedText* FindText(TTF_Font* font, const char* text, std::uint32_t colour);
  RenderedText& EntryToReuse();
  void ForgetTexts(TTF_Font* font);

  SDL_Surface* m_screen = nullptr;
  TTF_Font* m_largeFont = nullptr;  // 32 points
  TTF_Font* m_smallFont = nullptr;  // 16 points
  RenderedText m_texts[kRenderedTexts] = {};
  unsigned m_textDraws = 0;
};
