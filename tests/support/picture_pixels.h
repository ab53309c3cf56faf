#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen_test {

// A picture as 0xRRGGBB values and alphas, whatever the pixel format it loads in.
struct Pixels {
  int width = 0;
  int height = 0;
  bool has_alpha = false;             // the file has an alpha channel
  std::vector<std::uint32_t> rgb;
  std::vector<std::uint8_t> alpha;    // 255 everywhere in a picture without an alpha channel
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
  std::uint32_t At(int x, int y) const { return rgb[Index(x, y)]; }
  std::uint8_t Alpha(int x, int y) const { return alpha[Index(x, y)]; }
};

// Loads a picture file through SDL_image, as the game does; adds a test failure and returns an
// empty picture when it cannot.
Pixels LoadPixels(const std::string& path);

// The largest of the three channels, 0..255.
int Brightest(std::uint32_t rgb);

// "0xRRGGBB", for messages.
std::string Hex(std::uint32_t rgb);

}  // namespace datagen_test
