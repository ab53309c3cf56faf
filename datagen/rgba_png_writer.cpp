/*
 * Converts the canvas's float colours to 8-bit straight-alpha RGBA rows and hands them to
 * WritePngRows.
 */
#include "datagen/rgba_png_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datagen/png_writer.h"

namespace datagen {
namespace {

constexpr int kBytesPerPixel = 4;  // R, G, B, A

std::uint8_t ToByte(float value) {
  // Values are clamped, then rounded: 0.5 gives 128, and anything above 1 gives 255.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void WriteRgbaPng(const std::string& path, const Canvas& canvas) {
  const int width = canvas.width();
  const int height = canvas.height();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel);
  std::vector<std::uint8_t*> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bytes.data() + static_cast<std::size_t>(y) * width * kBytesPerPixel;
    rows[y] = row;
    for (int x = 0; x < width; ++x) {
      const Color& c = canvas.At(x, y);
      const std::uint8_t alpha = ToByte(c.a);
      std::uint8_t* pixel = row + x * kBytesPerPixel;
      // Alpha below about 0.002 rounds to byte 0, and those pixels get zero colour as well, so the
      // bytes never depend on invisible colour.
      pixel[0] = alpha ? ToByte(c.r) : 0;
      pixel[1] = alpha ? ToByte(c.g) : 0;
      pixel[2] = alpha ? ToByte(c.b) : 0;
      pixel[3] = alpha;
    }
  }
  WritePngRows(path, width, height, rows, true);
}

}  // namespace datagen
