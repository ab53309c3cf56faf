/*
 * Holds two equal-length float channels that start silent; panning turns a mono position into
 * per-ear gains, and normalizing scales both channels by one shared factor so their balance is
 * kept.
 */
#include "datagen/sound/stereo_sound.h"

#include <algorithm>
#include <cmath>

#include "datagen/base/angles.h"

namespace datagen {

StereoSound::StereoSound(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

StereoSound::Panning StereoSound::PanningFor(float pan) {
  // Equal-power law: the angle runs over a quarter turn from left to right.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  // At pan 0 the angle is pi/4, so each ear gets about 0.707 and the squared gains sum to 1.
  return Panning{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

float StereoSound::Peak() const {
  float peak = 0.0f;
  for (std::size_t i = 0; i < frames(); ++i) {
    peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
  }
  return peak;
}

void StereoSound::NormalizeTo(float peak) {
  const float current = Peak();
  if (current <= 0.0f) return;
  const float gain = peak / current;
  for (std::size_t i = 0; i < frames(); ++i) {
    left_[i] *= gain;
    right_[i] *= gain;
  }
}

}  // namespace datagen
