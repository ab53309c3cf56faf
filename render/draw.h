#pragma once

#include <cstdint>

#include "render/frame.h"
#include "render/window.h"

typedef struct _TTF_Font TTF_Font;
class CPicture;

// Text styles of DrawText.
enum TextStyle {
  kTextPlain = 0,  // small font, white, at the position given
  kTextGauge = 1,  // large font at the gauge's fixed place, green from 50 up, red below
};

// The game's font in its two sizes.
enum class FontSize {
  kLarge,  // 32 points: the gauge and the game-over lines
  kSmall,  // 16 points: every other line
};

// The few ways the game draws on its 640 by 480 frame at 32 bits per pixel: whole pictures,
// single pixels, clearing, two styles of text and the game-over text. Everything the game shows
// goes through here, into the frame of the window it owns.
class CDraw {
 public:
  // Where the gauge (the health figure) stands, whatever position its caller gives.
  static constexpr int kGaugeX = 200;
  static constexpr int kGaugeY = 50;
  // The game's one font file, opened in two sizes (points).
  static constexpr const char* kFontFile = "verdana.ttf";
  static constexpr int kLargeFontPoints = 32;
  static constexpr int kSmallFontPoints = 16;

  static CDraw* Instance();
  // Closes the fonts and shuts the font library down.
  virtual ~CDraw();

  // Opens the window (CWindow::Open): `scale` times the frame's size, or filling the screen.
  // 0 on success; 1 after printing why it failed.
  int SetVideoMode(int scale = 1, bool fullscreen = false) {
    return m_window.Open(scale, fullscreen);
  }
  CWindow& Window() { return m_window; }

  // Draws the whole picture with its top-left corner at frame (x, y), cut at the frame's edges;
  // a missing picture, or one wholly outside the frame, draws nothing.
  void Blit(const CPicture* picture, int x, int y);
  void Lock();
  void Unlock();
  void Flip() { m_window.Flip(); }
  void Clear();
  // colour is 0xRRGGBB; a pixel outside the frame is ignored.
  void PutPixel(int x, int y, std::uint32_t colour);
  // A solid rectangle with its top-left corner at frame (x, y), cut at the frame's edges.
  void FillRect(int x, int y, int width, int height, std::uint32_t colour);
  // Darkens the whole frame as it stands to a quarter of its brightness.
  void ShadeFrame();
  // One line of text. The value picks the gauge's colour and is unused in the plain style. A
  // missing font draws nothing. A line is rendered when its text, font or colour is new and then
  // kept, so a frame whose texts are those of the frame before renders and allocates nothing.
  void DrawText(const char* text, int x, int y, int value, TextStyle style);
  // The gauge: a line in the gauge style, which stands at its own place.
  void DrawGauge(const char* text, int value) {
    DrawText(text, kGaugeX, kGaugeY, value, kTextGauge);
  }
  // The size in pixels of a line in the plain style; false without the font.
  bool MeasureText(const char* text, int* width, int* height) const;
  // The game-over lines; a note, such as a new best, goes under them in the same font.
  void DrawGameOver(const char* note = nullptr);

  // Starts the font library and opens the game's font file in its two sizes, replacing the fonts
  // held before. A size that cannot be opened is reported and its texts are not drawn. Returns
  // false, after printing why, only when the font library itself cannot start.
  bool OpenFonts();
  // The draw owns the fonts it is given: a font that replaces another closes the old one, and
  // the lines rendered in it. Returns what it stored.
  TTF_Font* SetFont(FontSize size, TTF_Font* font);
  TTF_Font* SetLargeFont(TTF_Font* font) { return SetFont(FontSize::kLarge, font); }
  TTF_Font* SetSmallFont(TTF_Font* font) { return SetFont(FontSize::kSmall, font); }

  // The frame the game draws.
  SDL_Surface* GetScreen() const { return m_window.Frame(); }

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
  // Enough for every line of two frames, the pause screen's included: when the texts change, the
  // lines of the frame before are the ones given up.
  static constexpr int kRenderedTexts = 48;

  TTF_Font* Font(FontSize size) const { return m_fonts[static_cast<int>(size)]; }
  void BlitText(TTF_Font* font, const char* text, std::uint32_t colour, int x, int y);
  RenderedText* FindText(TTF_Font* font, const char* text, std::uint32_t colour);
  RenderedText& EntryToReuse();
  void ForgetTexts(TTF_Font* font);

  CWindow m_window;
  TTF_Font* m_fonts[2] = {};  // by FontSize
  RenderedText m_texts[kRenderedTexts] = {};
  unsigned m_textDraws = 0;
};
