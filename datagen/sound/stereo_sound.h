#pragma once

#include <cstddef>
#include <vector>

namespace datagen {

// A sound being made: two channels of samples in floating point, full scale at +-1.
class StereoSound {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second per channel

  // Silence of the given length in samples.
  explicit StereoSound(std::size_t frames);

  std::size_t frames() const { return left_.size(); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }

  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }

  // How loud a mono sample is in each ear.
  struct Panning {
    float left = 0.0f;
    float right = 0.0f;
  };
  // From -1 (left only) through 0 (the middle, equal power) to +1 (right only).
  static Panning PanningFor(float pan);

  // Adds a mono sample into both channels.
  void AddPanned(std::size_t frame, float sample, const Panning& panning) {
    left_[frame] += sample * panning.left;
    right_[frame] += sample * panning.right;
  }
  void AddPanned(std::size_t frame, float sample, float pan) {
    AddPanned(frame, sample, PanningFor(pan));
  }

  // The largest magnitude in either channel.
  float Peak() const;
  // Scales both channels together so the peak lands at `peak`.
  void NormalizeTo(float peak);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace datagen
