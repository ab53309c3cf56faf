#pragma once

#include <cstdint>

namespace datagen {

// The generator's own random numbers (SplitMix64): the same seed gives the same sequence on every
// machine and library, so the data files come out byte for byte the same on every build.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t NextBits();
  // Uniform in [0, 1).
  double Uniform();
  // Uniform in [low, high).
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  // Uniform in [0, count).
  int Below(int count);

 private:
  std::uint64_t state_;
};

}  // namespace datagen
