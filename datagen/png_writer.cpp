/*
 * Writes every PNG through WritePngRows. That function opens the file, has WriteRows encode the
 * rows with libpng at compression level 9 without interlacing, then closes the file and throws if
 * either step failed. WritePng only builds row pointers into an Image's RGB bytes.
 */
#include "datagen/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace datagen {
namespace {

// libpng reports errors by longjmp; this part holds nothing with a destructor, so the jump is
// safe. Returns false on any error.
bool WriteRows(std::FILE* file, int width, int height, png_bytepp rows, bool withAlpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng jumps back here on any later error. Both structs are freed, and returning false lets
  // the caller still close the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePngRows(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t*>& rows, bool withAlpha) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create " + path);
  // libpng takes non-const row pointers but only reads them while writing.
  const bool written =
      WriteRows(file, width, height, const_cast<png_bytepp>(rows.data()), withAlpha);
  // Closing is checked too, since the buffered bytes are flushed here and the flush can fail.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, const Image& image) {
  constexpr int kBytesPerPixel = 3;
  std::vector<std::uint8_t*> rows(static_cast<std::size_t>(image.height()));
  auto* bytes = const_cast<std::uint8_t*>(image.bytes().data());
  for (int y = 0; y < image.height(); ++y) {
    // Rows are taken as packed RGB with no padding, so a width of 64 puts row 2 at byte 384.
    rows[y] = bytes + static_cast<std::size_t>(y) * image.width() * kBytesPerPixel;
  }
  WritePngRows(path, image.width(), image.height(), rows, false);
}

}  // namespace datagen
