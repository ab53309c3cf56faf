#pragma once

#include <string>

#include "datagen/paint/canvas.h"
#include "datagen/paint/text_look.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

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
  // The height of the line's mask when set without letter spacing (pixels): what the pictures
  // centre a line on a point by.
  int TextHeight(const std::string& line, const TextLook& look);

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
