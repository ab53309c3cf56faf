/*
 * Draws into a grid of floating-point straight-alpha colours. Fill, Glow, FillAll, DrawMask and
 * Draw each work out a colour and coverage per pixel and hand it to Blend, which lays it over what
 * is there; Flatten then composites the result over an opaque background into an 8-bit Image.
 * Shapes are sampled at pixel centres, and only pixels inside a shape's bounds, widened for glows,
 * are visited. Paints are functions of a point, so gradients from Solid, VerticalGradient and
 * RadialGradient are sampled per pixel.
 */
#include "datagen/paint/canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace datagen {
namespace {

// How far a glow is drawn, in falloffs: exp(-6) is below what 8 bits can show.
constexpr double kGlowReach = 6.0;

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
  assert(width > 0 && height > 0);
}

void Canvas::Blend(int x, int y, const Color& color) {
  // Skipping zero or negative alpha leaves a positive a for the divisions below.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0.0f) return;
  Color& under = pixels_[Index(x, y)];
  const float a = std::min(color.a, 1.0f);
  // Straight-alpha over: a = 0.5 over an opaque pixel keeps half of it, out_a is 1 and each
  // channel is the average; over a transparent pixel kept is 0 and the new colour is taken whole.
  const float kept = under.a * (1.0f - a);
  const float out_a = a + kept;
  under.r = (color.r * a + under.r * kept) / out_a;
  under.g = (color.g * a + under.g * kept) / out_a;
  under.b = (color.b * a + under.b * kept) / out_a;
  under.a = out_a;
}

void Canvas::ForEachPixelIn(const Shape::Bounds& bounds,
                            const std::function<void(int x, int y)>& visit) const {
  // Floor and ceil widen fractional bounds to whole pixels, then clamping to the canvas keeps
  // visit from seeing a pixel outside it.
  const int left = std::max(0, static_cast<int>(std::floor(bounds.left)));
  const int top = std::max(0, static_cast<int>(std::floor(bounds.top)));
  const int right = std::min(width_, static_cast<int>(std::ceil(bounds.right)));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(bounds.bottom)));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) visit(x, y);
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  ForEachPixelIn(shape.bounds(), [&](int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    // A distance of d from the pixel centre leaves about 0.5 - d of the pixel inside.
    const double coverage = std::clamp(0.5 - shape.Distance(px, py), 0.0, 1.0);
    if (coverage <= 0.0) return;
    Color color = paint(px, py);
    color.a *= static_cast<float>(coverage);
    Blend(x, y, color);
  });
}

void Canvas::Fill(const Shape& shape, const Color& color) { Fill(shape, Solid(color)); }

void Canvas::Glow(const Shape& shape, const Color& color, double falloff) {
  // Pixels past the widened bounds get no glow at all; a falloff of 2 reaches 12 pixels beyond the
  // shape's bounds.
  const double reach = falloff * kGlowReach;
  const Shape::Bounds b = shape.bounds();
  ForEachPixelIn({b.left - reach, b.top - reach, b.right + reach, b.bottom + reach},
                 [&](int x, int y) {
                   const double d = shape.Distance(x + 0.5, y + 0.5);
                   // Full strength inside the shape; one falloff outside it the strength is
                   // exp(-1), about 0.37.
                   const double strength = d <= 0.0 ? 1.0 : std::exp(-d / falloff);
                   Blend(x, y, color.WithAlpha(color.a * static_cast<float>(strength)));
                 });
}

void Canvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    // Every pixel is blended, so a translucent paint lays over what is already drawn rather than
    // replacing it.
    for (int x = 0; x < width_; ++x) Blend(x, y, paint(x + 0.5, y + 0.5));
  }
}

void Canvas::DrawMask(const AlphaMask& mask, int x, int y, const Paint& paint) {
  for (int my = 0; my < mask.height(); ++my) {
    for (int mx = 0; mx < mask.width(); ++mx) {
      const float coverage = mask.At(mx, my);
      if (coverage <= 0.0f) continue;
      const int tx = x + mx;
      // Mask pixels that land past the canvas are dropped by Blend.
      const int ty = y + my;
      Color color = paint(tx + 0.5, ty + 0.5);
      color.a *= coverage;
      Blend(tx, ty, color);
    }
  }
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int oy = 0; oy < other.height(); ++oy) {
    for (int ox = 0; ox < other.width(); ++ox) Blend(x + ox, y + oy, other.At(ox, oy));
  }
}

Image Canvas::Flatten(const Color& background) const {
  Image image(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Color& c = At(x, y);
      // Weighted by the pixel's alpha: alpha 0 gives the background, alpha 1 the pixel's own
      // colour.
      const Color over = Mix(background, c.WithAlpha(1.0f), c.a);
      image.Set(x, y,
                (std::uint32_t{ToByte(over.r)} << 16) | (std::uint32_t{ToByte(over.g)} << 8) |
                    ToByte(over.b));
    }
  }
  return image;
}

Paint Solid(const Color& color) {
  return [color](double, double) { return color; };
}

Paint VerticalGradient(double y0, const Color& top, double y1, const Color& bottom) {
  return
      [=](double, double y) { return Mix(top, bottom, static_cast<float>((y - y0) / (y1 - y0))); };
}

Paint RadialGradient(Point centre, double radius, const Color& inner, const Color& outer) {
  return [=](double x, double y) {
    // The mix fraction is distance over radius, so a point halfway to the radius gets 0.5.
    return Mix(inner, outer, static_cast<float>(std::hypot(x - centre.x, y - centre.y) / radius));
  };
}

}  // namespace datagen
