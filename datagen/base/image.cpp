/*
 * Holds an opaque RGB picture as one flat byte vector, three bytes per pixel, row after row. At
 * and Set pack and unpack 0xRRGGBB at a row-major offset, the constructor fills every pixel
 * through Set, and Paste copies another image through At and Set, with clipping.
 */
#include "datagen/base/image.h"

#include <cassert>
#include <cstddef>

namespace datagen {
namespace {
constexpr int kBytesPerPixel = 3;
}  // namespace

Image::Image(int width, int height, std::uint32_t fill_rgb)
    : width_(width),
      height_(height),
      bytes_(static_cast<std::size_t>(width) * height * kBytesPerPixel) {
  assert(width > 0 && height > 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Set(x, y, fill_rgb);
  }
}

std::uint32_t Image::At(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  // Pixel (2, 1) of a 4-wide image starts at byte (1 * 4 + 2) * 3 = 18, and its R, G and B bytes
  // follow in order.
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * kBytesPerPixel];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

void Image::Set(int x, int y, std::uint32_t rgb) {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * kBytesPerPixel];
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
}

void Image::Paste(const Image& other, int x, int y) {
  for (int sy = 0; sy < other.height(); ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < other.width(); ++sx) {
      const int tx = x + sx;
      if (tx >= 0 && tx < width_) Set(tx, ty, other.At(sx, sy));
    }
  }
}

}  // namespace datagen
