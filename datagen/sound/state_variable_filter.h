#pragma once

namespace datagen {

// A two-pole state-variable filter (the trapezoidal, "zero-delay feedback" form): one run gives
// the low-pass, band-pass and high-pass outputs together, and it stays stable while its cutoff is
// swept sample by sample, which the explosions and the whoosh rely on.
class StateVariableFilter {
 public:
  struct Outputs {
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;
  };

  // resonance: 0.5 is smooth (no peak), towards 10 an ever sharper peak at the cutoff.
  explicit StateVariableFilter(double resonance = 0.707) : resonance_(resonance) {}

  // Filters one sample with the given cutoff in Hz (kept below half the sample rate).
  Outputs Process(float input, double cutoff_hz);

 private:
  double resonance_;
  double state1_ = 0.0;
  double state2_ = 0.0;
};

}  // namespace datagen
