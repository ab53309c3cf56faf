/*
 * Draws the shared interface pieces onto a Canvas, measuring and rendering all text through the
 * one TextPainter it borrows. Text lays a line's halo, shadow and letters in that order and
 * records painted letters with the painter. Paragraph, KeyCap and the measuring helpers all build
 * on Text and on rendered masks.
 */
#include "datagen/paint/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace datagen {
namespace {

constexpr int kKeyCapHeight = 22;      // pixels
constexpr int kKeyCapPadding = 7;      // pixels either side of the label
constexpr int kKeyCapMinWidth = 22;    // single letters get square caps
constexpr int kKeyCapTextSize = 12;    // points
constexpr double kKeyCapCorner = 4.0;  // pixels
// The label on a cap: dark on the light cap.
constexpr TextLook kKeyCapLook = TextLook::Bold(kKeyCapTextSize).Coloured(Color::Hex(0x10161E));

}  // namespace

int UiKit::TextWidth(const std::string& line, const TextLook& look) {
  return text_.Render(line, look.face, look.size, look.letter_spacing).width();
}

int UiKit::TextHeight(const std::string& line, const TextLook& look) {
  return text_.Render(line, look.face, look.size).height();
}

int UiKit::Text(Canvas& canvas, const std::string& line, const TextLook& look, int x, int top,
                Align align) {
  const AlphaMask mask = text_.Render(line, look.face, look.size, look.letter_spacing);
  int left = x;
  if (align == Align::kCentre) left = x - mask.width() / 2;
  if (align == Align::kRight) left = x - mask.width();
  if (look.halo.a > 0.0f) {
    // The halo is drawn first so the letters sit on top. The blurred mask is laid margin pixels up
    // and left, the margin it was blurred with: a radius of 3 gives 9.
    const int margin = look.halo_radius * 3;
    const AlphaMask halo = mask.Blurred(look.halo_radius, margin);
    canvas.DrawMask(halo, left - margin, top - margin, Solid(look.halo));
  }
  if (look.shadow.a > 0.0f) {
    canvas.DrawMask(mask, left + look.shadow_offset, top + look.shadow_offset, Solid(look.shadow));
  }
  if (look.top.a > 0.0f) {
    canvas.DrawMask(mask, left, top,
                    VerticalGradient(top, look.top, top + mask.height(), look.bottom));
    // Only lines whose letters are painted are noted, so a halo-only layer adds no record.
    text_.NotePainted(
        {line, look.face, look.size, look.letter_spacing, left, top, mask.width(), mask.height()});
  }
  return mask.width();
}

int UiKit::Paragraph(Canvas& canvas, const std::string& text, const TextLook& look, int x, int top,
                     int max_width, int line_height) {
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // The wrap is greedy: a word joins the line while the whole line still measures within
    // max_width. A lone word wider than that still gets its own line, because the check needs a
    // non-empty line.
    if (!line.empty() && TextWidth(longer, look) > max_width) {
      Text(canvas, line, look, x, top);
      top += line_height;
      line = word;
    } else {
      line = longer;
    }
  }
  // Empty or all-space text draws nothing and returns top unchanged.
  if (!line.empty()) {
    Text(canvas, line, look, x, top);
    top += line_height;
  }
  return top;
}

void UiKit::Panel(Canvas& canvas, double left, double top, double right, double bottom,
                  const Color& border, double corner_radius) {
  const Shape outer = Shape::Rect(left, top, right, bottom, corner_radius);
  canvas.Glow(outer.Outline(0.5), border.WithAlpha(0.35f), 4.0);
  canvas.Fill(outer, VerticalGradient(top, Color::Hex(0x0C1830, 0.88f), bottom,
                                      Color::Hex(0x050A16, 0.92f)));
  canvas.Fill(outer.Outline(1.0), border);
  // A faint inner line a few pixels in, as on a bezel.
  canvas.Fill(
      Shape::Rect(left + 4, top + 4, right - 4, bottom - 4, std::max(corner_radius - 4, 0.0))
          .Outline(0.5),
      border.WithAlpha(0.25f));
}

int UiKit::KeyCap(Canvas& canvas, const std::string& label, int x, int top) {
  const int label_width = TextWidth(label, kKeyCapLook);
  // A label 6 pixels wide gets a 22-pixel square cap; one 30 wide gets a cap 44 wide.
  const int width = std::max(kKeyCapMinWidth, label_width + 2 * kKeyCapPadding);
  const double right = x + width;
  const double bottom = top + kKeyCapHeight;
  // The cap's shadowed side, then its lit face, like a key seen from above.
  canvas.Fill(Shape::Rect(x, top + 2, right, bottom + 2, kKeyCapCorner), Color::Hex(0x55606C));
  canvas.Fill(Shape::Rect(x, top, right, bottom, kKeyCapCorner),
              VerticalGradient(top, Color::Hex(0xF2F5F8), bottom, Color::Hex(0xB8C2CC)));
  const int text_height = TextHeight(label, kKeyCapLook);
  // A label 14 pixels high starts 4 pixels below the cap's top.
  Text(canvas, label, kKeyCapLook, x + width / 2, top + (kKeyCapHeight - text_height) / 2,
       Align::kCentre);
  return width;
}

void UiKit::Divider(Canvas& canvas, double left, double right, double y, const Color& color) {
  const double middle = (left + right) / 2.0;
  const double half = (right - left) / 2.0;
  canvas.Fill(Shape::Rect(left, y - 0.5, right, y + 0.5), [=](double x, double) {
    // The fall-off from the middle is cubic: full alpha at the centre, 0.875 of it halfway to an
    // end, zero at the ends. It is clamped so it never goes negative.
    const double fade = 1.0 - std::pow(std::abs(x - middle) / half, 3.0);
    return color.WithAlpha(color.a * static_cast<float>(std::max(fade, 0.0)));
  });
}

}  // namespace datagen
