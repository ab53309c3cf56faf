#pragma once

#include <cstdint>

namespace datagen {

// Smooth 2D noise for clouds and rock texture: random values on the integer lattice, blended
// with a smooth step between them, and summed over octaves for detail at several scales.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint64_t seed) : seed_(seed) {}

  // In [0, 1]; one lattice cell per unit of x and y.
  double At(double x, double y) const;
  // `octaves` layers, each at twice the frequency and `persistence` times the weight of the
  // last, normalised back to [0, 1].
  double Fractal(double x, double y, int octaves, double persistence = 0.5) const;

 private:
  double Lattice(std::int64_t x, std::int64_t y) const;

  std::uint64_t seed_;
};

}  // namespace datagen
