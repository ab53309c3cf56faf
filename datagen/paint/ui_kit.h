#pragma once

#include <string>

#include "datagen/paint/canvas.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// How a line of text looks. A colour whose alpha is 0 leaves that part out.
struct TextLook {
  FontFace face = FontFace::kRegular;
  int size = 16;                        // points
  Color top = Color::Hex(0xFFFFFF);     // fill at the top of the line...
  Color bottom = Color::Hex(0xFFFFFF);  // ...shading to this at the bottom
  Color halo = kTransparent;            // soft light around the letters
  int halo_radius = 3;                  // pixels
  Color shadow = kTransparent;          // a hard drop shadow, down and to the right
  int shadow_offset = 2;                // pixels
  int letter_spacing = 0;               // extra pixels between characters
};

enum class Align { kLeft, kCentre, kRight };

// The house style shared by the screens and panels: text, framed panels, key caps.
class UiKit {
 public:
  explicit UiKit(TextPainter& text) : text_(text) {}

  // One line with its top at `top`, anchored at x as `align` says. Returns its width in pixels.
  // A line whose letters are painted (not only a halo or shadow) is noted with the text painter.
  int Text(Canvas& canvas, const std::string& line, const TextLook& look, int x, int top,
           Align align = Align::kLeft);
  // Running text wrapped at word boundaries to fit `max_width`, lines `line_height` apart.
  // Returns the top of the line after the last.
  int Paragraph(Canvas& canvas, const std::string& text, const TextLook& look, int x, int top,
                int max_width, int line_height);
  // The width a line would take.
  int TextWidth(const std::string& line, const TextLook& look);

  // A rounded panel: translucent fill shading top to bottom, a lit border and a soft glow.
  void Panel(Canvas& canvas, double left, double top, double right, double bottom,
             const Color& border, double corner_radius = 10.0);
  // A key cap with its label, left edge at x, top at `top`; returns its width.
  int KeyCap(Canvas& canvas, const std::string& label, int x, int top);
  // A thin line that fades out at both ends: dividers.
  void Divider(Canvas& canvas, double left, double right, double y, const Color& color);

 private:
  TextPainter& text_;
};

}  // namespace datagen
