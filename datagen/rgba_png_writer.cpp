#include "datagen/rgba_png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace datagen {
namespace {

constexpr int kBytesPerPixel = 4;  // R, G, B, A

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// libpng reports errors by longjmp; this part holds nothing with a destructor, so the jump is
// safe. Returns false on any error.
bool WriteRows(std::FILE* file, int width, int height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WriteRgbaPng(const std::string& path, const Canvas& canvas) {
  const int width = canvas.width();
  const int height = canvas.height();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    png_bytep row = bytes.data() + static_cast<std::size_t>(y) * width * kBytesPerPixel;
    rows[y] = row;
    for (int x = 0; x < width; ++x) {
      const Color& c = canvas.At(x, y);
      const std::uint8_t alpha = ToByte(c.a);
      png_bytep pixel = row + x * kBytesPerPixel;
      pixel[0] = alpha ? ToByte(c.r) : 0;
      pixel[1] = alpha ? ToByte(c.g) : 0;
      pixel[2] = alpha ? ToByte(c.b) : 0;
      pixel[3] = alpha;
    }
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create " + path);
  const bool written = WriteRows(file, width, height, rows.data());
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path);
}

}  // namespace datagen
