#pragma once

#include <vector>

namespace datagen {

// A grey-level coverage map (0..1 per pixel): rendered text, and the soft halo made from it.
class AlphaMask {
 public:
  AlphaMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  float At(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, float value) { values_[static_cast<std::size_t>(y) * width_ + x] = value; }

  // A softened copy, `margin` pixels larger on every side so the blur has room to spread.
  // Three box blurs of the given radius come close to a Gaussian.
  AlphaMask Blurred(int radius, int margin) const;

 private:
  int width_;
  int height_;
  std::vector<float> values_;
};

}  // namespace datagen
