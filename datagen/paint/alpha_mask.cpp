/*
 * Holds one float coverage per pixel in row-major order and softens it. Blurred copies the mask
 * into a larger one with a margin, then runs horizontal and vertical box blurs over it in place,
 * kBoxPasses times.
 */
#include "datagen/paint/alpha_mask.h"

#include <algorithm>
#include <cassert>

namespace datagen {
namespace {

constexpr int kBoxPasses = 3;

// One box blur along rows (step 1) or columns (step = width), in place.
void BoxBlurLines(std::vector<float>& values, int line_count, int line_length, int line_stride,
                  int step, int radius) {
  // The line is copied first because results are written back into values while the running sum
  // still needs the original values.
  std::vector<float> line(static_cast<std::size_t>(line_length));
  const float window = static_cast<float>(2 * radius + 1);
  for (int l = 0; l < line_count; ++l) {
    const std::size_t base = static_cast<std::size_t>(l) * line_stride;
    for (int i = 0; i < line_length; ++i)
      line[i] = values[base + static_cast<std::size_t>(i) * step];
    // Running sum over the window; outside the mask counts as empty.
    float sum = 0.0f;
    // Seeds the sum with the window for i = 0, indices 0 to radius clipped to the line; radius 2
    // sums line[0..2].
    for (int i = 0; i <= std::min(radius, line_length - 1); ++i) sum += line[i];
    for (int i = 0; i < line_length; ++i) {
      // Dividing by the full window even where it overhangs the line counts missing pixels as 0,
      // so edges fade: radius 1 on {1,1,1} gives 2/3, 1, 2/3.
      values[base + static_cast<std::size_t>(i) * step] = sum / window;
      const int enter = i + radius + 1;
      const int leave = i - radius;
      if (enter < line_length) sum += line[enter];
      if (leave >= 0) sum -= line[leave];
    }
  }
}

}  // namespace

AlphaMask::AlphaMask(int width, int height)
    : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, 0.0f) {
  assert(width >= 0 && height >= 0);
}

AlphaMask AlphaMask::Blurred(int radius, int margin) const {
  // The source is copied at an offset of margin; the border stays 0 until the blur spreads into
  // it.
  AlphaMask result(width_ + 2 * margin, height_ + 2 * margin);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) result.Set(x + margin, y + margin, At(x, y));
  }
  for (int pass = 0; pass < kBoxPasses; ++pass) {
    BoxBlurLines(result.values_, result.height_, result.width_, result.width_, 1, radius);
    BoxBlurLines(result.values_, result.width_, result.height_, 1, result.width_, radius);
  }
  return result;
}

}  // namespace datagen
