/*
 * Renders UTF-8 lines into coverage masks through SDL_ttf, keeping each font it opens in a map
 * keyed by face and size. The constructor starts the library and the destructor closes the cached
 * fonts before shutting it down. An unspaced line is rendered in one run. A spaced line is split
 * into characters, each rendered alone and merged into one mask as tall as the font.
 */
#include "datagen/paint/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace datagen {
namespace {

const char* FileName(FontFace face) {
  return face == FontFace::kBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// Splits UTF-8 text into its characters, each kept as its own byte string.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  // The lead byte sets the sequence length: 0xC3 starts a two-byte character, so it and the next
  // byte stay together. Any other byte, ASCII or a stray continuation, is taken alone.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

TextPainter::TextPainter(std::string font_dir) : font_dir_(std::move(font_dir)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
  // Fonts are closed before TTF_Quit shuts the library down.
  for (auto& entry : fonts_) TTF_CloseFont(entry.second);
  TTF_Quit();
}

TTF_Font* TextPainter::Font(FontFace face, int size) {
  const auto key = std::make_pair(face, size);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  const std::string path = font_dir_ + "/" + FileName(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  // It throws before caching, so fonts_ only ever holds fonts that opened.
  if (!font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  fonts_[key] = font;
  return font;
}

AlphaMask TextPainter::RenderRun(const std::string& text, TTF_Font* font) {
  // White text: the blended surface carries the coverage in its alpha channel.
  SDL_Color white;
  white.r = 255;
  white.g = 255;
  white.b = 255;
  white.unused = 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  AlphaMask mask(surface->w, surface->h);
  const SDL_PixelFormat* format = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    // Rows start pitch bytes apart, which may be more than w * 4. A pixel alpha of 128 becomes 128
    // / 255, about 0.50 coverage.
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 alpha = (row[x] & format->Amask) >> format->Ashift;
      mask.Set(x, y, static_cast<float>(alpha) / 255.0f);
    }
  }
  SDL_FreeSurface(surface);
  return mask;
}

AlphaMask TextPainter::Render(const std::string& text, FontFace face, int size,
                              int letter_spacing) {
  TTF_Font* font = Font(face, size);
  if (letter_spacing == 0) return RenderRun(text, font);
  // Spaced lettering: each character rendered on its own and laid next to the previous one,
  // advanced by the font's width for it plus the extra space.
  std::vector<std::pair<AlphaMask, int>> glyphs;
  int width = 0;
  for (const std::string& character : Characters(text)) {
    int advance = 0;
    TTF_SizeUTF8(font, character.c_str(), &advance, nullptr);
    glyphs.emplace_back(RenderRun(character, font), width);
    // For "AB" with advances 10 and 12 and spacing 3, A sits at 0 and B at 13. The width reaches
    // 28 and is trimmed below to 25.
    width += advance + letter_spacing;
  }
  width -= letter_spacing;
  AlphaMask mask(std::max(width, 1), TTF_FontHeight(font));
  for (const auto& [glyph, left] : glyphs) {
    for (int y = 0; y < std::min(glyph.height(), mask.height()); ++y) {
      for (int x = 0; x < glyph.width() && left + x < mask.width(); ++x) {
        // Overlapping glyphs keep the larger coverage rather than the sum, so values stay in 0..1.
        // Glyphs are clipped to the font's height and the mask's width.
        mask.Set(left + x, y, std::max(mask.At(left + x, y), glyph.At(x, y)));
      }
    }
  }
  return mask;
}

}  // namespace datagen
