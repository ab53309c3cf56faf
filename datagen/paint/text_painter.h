#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "datagen/paint/alpha_mask.h"

typedef struct _TTF_Font TTF_Font;

namespace datagen {

enum class FontFace { kRegular, kBold };

// A line of text whose letters were laid into a picture, with how it was set and where its mask's
// top-left corner went (picture pixels), so that what a picture tells the player can be checked.
struct PaintedLine {
  std::string text;
  FontFace face = FontFace::kRegular;
  int size = 0;            // points
  int letter_spacing = 0;  // pixels
  int left = 0;
  int top = 0;
  int width = 0;  // of the mask, pixels
  int height = 0;
};

// Renders lines of text into coverage masks with the font library the game itself uses, from the
// DejaVu fonts the system has installed. One painter opens the font library for its lifetime and
// keeps every font size it has been asked for.
class TextPainter {
 public:
  // font_dir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf. Throws std::runtime_error when a font
  // cannot be opened.
  explicit TextPainter(std::string font_dir);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // One line, UTF-8, anti-aliased; size in points (pixels at the library's 72 dpi). Letter
  // spacing in pixels is added between characters, for wide title lettering.
  AlphaMask Render(const std::string& text, FontFace face, int size, int letter_spacing = 0);

  // The record of painted lines: whoever lays a rendered line into a picture notes it here, and
  // the lines noted since the last Take are handed over in painting order.
  void NotePainted(PaintedLine line) { painted_.push_back(std::move(line)); }
  std::vector<PaintedLine> TakePainted() { return std::exchange(painted_, {}); }

 private:
  TTF_Font* Font(FontFace face, int size);
  AlphaMask RenderRun(const std::string& text, TTF_Font* font);

  std::string font_dir_;
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
  std::vector<PaintedLine> painted_;
};

}  // namespace datagen
