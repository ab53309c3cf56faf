#include "datagen/sound/state_variable_filter.h"

#include <algorithm>
#include <cmath>

#include "datagen/base/angles.h"
#include "datagen/sound/stereo_sound.h"

namespace datagen {
namespace {
// The highest cutoff allowed, as a share of the sample rate (just under half, where tan() blows
// up).
constexpr double kMaxCutoffShare = 0.49;
constexpr double kMinCutoffHz = 1.0;
}  // namespace

StateVariableFilter::Outputs StateVariableFilter::Process(float input, double cutoff_hz) {
  const double cutoff =
      std::clamp(cutoff_hz, kMinCutoffHz, kMaxCutoffShare * StereoSound::kSampleRate);
  const double g = std::tan(kPi * cutoff / StereoSound::kSampleRate);
  const double k = 1.0 / resonance_;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - state2_;
  const double v1 = a1 * state1_ + a2 * v3;
  const double v2 = state2_ + a2 * state1_ + a3 * v3;
  state1_ = 2.0 * v1 - state1_;
  state2_ = 2.0 * v2 - state2_;
  Outputs out;
  out.low = static_cast<float>(v2);
  out.band = static_cast<float>(v1);
  out.high = static_cast<float>(input - k * v1 - v2);
  return out;
}

}  // namespace datagen
