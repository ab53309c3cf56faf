/*
 * Renders a line with SDL_ttf in the game's font and compares it with the window pixel by pixel:
 * every glyph pixel of the rendering must show the expected colour, and only the first mismatch is
 * described, followed by a count of them all.
 */
#include "tests/support/text_check.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "render/draw.h"
#include "tests/support/headless_sdl.h"

namespace {
constexpr const char* kFontFile = CDraw::kFontFile;
}  // namespace

::testing::AssertionResult ShowsText(int points, const char* text, std::uint32_t colour, int x,
                                     int y) {
  return ShowsText(ScreenPixel, points, text, colour, x, y);
}

::testing::AssertionResult ShowsText(const std::function<std::uint32_t(int, int)>& pixel,
                                     int points, const char* text, std::uint32_t colour, int x,
                                     int y) {
  TTF_Font* font = TTF_OpenFont(kFontFile, points);
  if (!font) return ::testing::AssertionFailure() << kFontFile << " could not be opened";
  const SDL_Color white = {255, 255, 255, 0};
  // Rendered in white only to get the glyphs' shape; the colour checked is the argument.
  SDL_Surface* rendered = TTF_RenderText_Solid(font, text, white);
  TTF_CloseFont(font);
  if (!rendered) return ::testing::AssertionFailure() << "\"" << text << "\" could not be rendered";

  int glyphPixels = 0, wrong = 0;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  // A solid rendering is an 8-bit picture whose index 0 is the background.
  for (int ry = 0; ry < rendered->h; ++ry) {
    const Uint8* row = static_cast<const Uint8*>(rendered->pixels) + ry * rendered->pitch;
    for (int rx = 0; rx < rendered->w; ++rx) {
      if (row[rx] == 0) continue;
      ++glyphPixels;
      const int wx = x + rx, wy = y + ry;
      // A glyph pixel outside the 640x480 window reads as 0xFFFFFFFF, which no 0xRRGGBB colour
      // equals, so it always counts as wrong.
      const bool inside = wx >= 0 && wx < 640 && wy >= 0 && wy < 480;
      const std::uint32_t got = inside ? pixel(wx, wy) : 0xFFFFFFFFu;
      // wrong++ == 0 holds only on the first mismatch, so the message names that pixel while later
      // ones are only counted.
      if (got != colour && wrong++ == 0) {
        result = ::testing::AssertionFailure()
                 << "\"" << text << "\" at (" << x << ", " << y << "): window pixel (" << wx
                 << ", " << wy << ") is 0x" << std::hex << got << ", expected 0x" << colour
                 << std::dec;
      }
    }
  }
  SDL_FreeSurface(rendered);
  // Text that renders to no glyph pixels fails instead of passing with nothing compared.
  if (glyphPixels == 0) return ::testing::AssertionFailure() << "\"" << text << "\" has no glyphs";
  if (wrong > 0) return result << " (" << wrong << " of " << glyphPixels << " glyph pixels)";
  return result;
}

int FontLineSkip(int points) {
  TTF_Font* font = TTF_OpenFont(kFontFile, points);
  // 0 when the font cannot be opened.
  if (!font) return 0;
  const int skip = TTF_FontLineSkip(font);
  TTF_CloseFont(font);
  return skip;
}
