/*
 * Builds smooth 2D noise from a hash of each integer lattice point with the seed. At blends the
 * four corners of the cell around a point, and Fractal sums At over doubling frequencies.
 */
#include "datagen/base/value_noise.h"

#include <cmath>

namespace datagen {
namespace {

// Eases t from 0 to 1 with zero slope at both ends, so blends meet without creases at cell edges;
// t = 0.25 gives 0.15625.
double SmoothStep(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double ValueNoise::Lattice(std::int64_t x, std::int64_t y) const {
  // A hash of the lattice point and the seed (SplitMix64's finaliser), so no table is needed.
  std::uint64_t z = seed_ ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double ValueNoise::At(double x, double y) const {
  // Floor rather than truncation puts x = -0.5 in cell -1 with fraction 0.5, so negative
  // coordinates stay continuous.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx);
  const auto iy = static_cast<std::int64_t>(fy);
  const double tx = SmoothStep(x - fx);
  const double ty = SmoothStep(y - fy);
  const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
  const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

double ValueNoise::Fractal(double x, double y, int octaves, double persistence) const {
  double sum = 0.0;
  double weight = 1.0;
  double total_weight = 0.0;
  double frequency = 1.0;
  for (int i = 0; i < octaves; ++i) {
    sum += At(x * frequency, y * frequency) * weight;
    total_weight += weight;
    weight *= persistence;
    frequency *= 2.0;
  }
  // Dividing by the summed weights keeps At's range: 3 octaves at persistence 0.5 weigh 1.75.
  return sum / total_weight;
}

}  // namespace datagen
