#pragma once

#include <functional>
#include <vector>

#include "datagen/base/color.h"
#include "datagen/base/image.h"
#include "datagen/base/shape.h"
#include "datagen/paint/alpha_mask.h"

namespace datagen {

// The colour to lay at a point of the picture plane (pixels): gradients and shading are paints.
using Paint = std::function<Color(double x, double y)>;

// A picture being drawn: straight-alpha colours in floating point, so layers of translucent
// light and anti-aliased edges add up without banding before the result is rounded to 8 bits.
class Canvas {
 public:
  Canvas(int width, int height, Color fill = kTransparent);

  int width() const { return width_; }
  int height() const { return height_; }

  Color At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Lays `color` over the pixel, weighted by its alpha; points outside are ignored.
  void Blend(int x, int y, const Color& color);

  // Paints the shape; a pixel the edge crosses gets the share of the paint the edge leaves inside.
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, const Color& color);
  // Light around (and over) a shape: full strength inside, falling off as exp(-distance/falloff)
  // outside. falloff is in pixels.
  void Glow(const Shape& shape, const Color& color, double falloff);
  // Paints every pixel: backgrounds.
  void FillAll(const Paint& paint);
  // Lays a coverage mask (text) with its top-left corner at (x, y), coloured by `paint`.
  void DrawMask(const AlphaMask& mask, int x, int y, const Paint& paint);
  // Lays another canvas over this one with its top-left corner at (x, y).
  void Draw(const Canvas& other, int x, int y);

  // The picture as it looks over an opaque background colour.
  Image Flatten(const Color& background) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // Calls visit(x, y) for every pixel inside both the canvas and the bounds.
  void ForEachPixelIn(const Shape::Bounds& bounds,
                      const std::function<void(int x, int y)>& visit) const;

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

// Helpers for the usual paints.
Paint Solid(const Color& color);
// From `top` at y = y0 to `bottom` at y = y1, constant outside that span.
Paint VerticalGradient(double y0, const Color& top, double y1, const Color& bottom);
// From `inner` at the centre to `outer` at `radius` and beyond.
Paint RadialGradient(Point centre, double radius, const Color& inner, const Color& outer);

}  // namespace datagen
