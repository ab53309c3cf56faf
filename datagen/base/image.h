#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// A finished picture: opaque 8-bit RGB, rows top to bottom, the form every data file is saved in.
class Image {
 public:
  Image(int width, int height, std::uint32_t fill_rgb = 0);

  int width() const { return width_; }
  int height() const { return height_; }

  // 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
  void Set(int x, int y, std::uint32_t rgb);

  // Copies `other` with its top-left corner at (x, y); parts outside are clipped.
  void Paste(const Image& other, int x, int y);

  // Three bytes (R, G, B) per pixel, row after row without padding.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace datagen
