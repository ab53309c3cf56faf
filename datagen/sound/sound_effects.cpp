#include "datagen/sound/sound_effects.h"

#include <cmath>
#include <cstdint>

#include "datagen/base/angles.h"
#include "datagen/base/seeded_random.h"
#include "datagen/sound/state_variable_filter.h"

namespace datagen {
namespace {

constexpr double kRate = StereoSound::kSampleRate;

std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// A raised-cosine fade in over `attack` frames and out over `release` frames, exactly 0 at the
// first and last frame of a sound `length` frames long.
double Fades(std::size_t frame, std::size_t length, std::size_t attack, std::size_t release) {
  double gain = 1.0;
  if (frame < attack) gain *= 0.5 * (1.0 - std::cos(kPi * frame / attack));
  const std::size_t from_end = length - 1 - frame;
  if (from_end < release) gain *= 0.5 * (1.0 - std::cos(kPi * from_end / release));
  return gain;
}

// Peak levels below full scale leave the mixer headroom when sounds overlap.
constexpr float kEffectPeak = 0.8f;
constexpr float kBeepPeak = 0.6f;

// --- laser ---
constexpr double kLaserSeconds = 0.15;
constexpr double kLaserStartHz = 2600.0;
constexpr double kLaserEndHz = 380.0;
constexpr double kLaserSweepSeconds = 0.045;  // time constant of the pitch fall
constexpr double kLaserDecaySeconds = 0.05;

// --- explosions ---
struct BlastShape {
  double seconds;              // whole length
  double bright_hz;            // low-pass cutoff at the start of a crack
  double dull_hz;              // cutoff the rumble settles to
  double cutoff_fall_seconds;  // time constant of the cutoff's fall
  double decay_seconds;        // time constant of the loudness
  double thump_start_hz;       // the low body of the blast
  double thump_end_hz;
  double thump_level;
};

constexpr BlastShape kBoomShape{0.9, 3200.0, 140.0, 0.18, 0.24, 75.0, 32.0, 0.9};
constexpr BlastShape kBoom2Shape{0.7, 6000.0, 320.0, 0.08, 0.16, 110.0, 50.0, 0.5};
constexpr double kBoom2SecondCrack = 0.11;  // seconds after the first
constexpr double kBoom2SecondCrackLevel = 0.8;

// --- whoosh ---
constexpr double kWhooshSeconds = 0.5;
constexpr double kWhooshStartHz = 3200.0;
constexpr double kWhooshEndHz = 220.0;
constexpr double kWhooshResonance = 4.0;
constexpr double kWhooshHumStartHz = 180.0;  // an undertone dropping with the sweep
constexpr double kWhooshHumEndHz = 60.0;

// --- beeps ---
constexpr double kBeepSeconds = 0.15;
constexpr double kLowBeepHz = 440.0;
constexpr double kHighBeepHz = 880.0;
constexpr double kBeepFadeSeconds = 0.012;

// Noise seeds: fixed, so every build makes the same sounds.
constexpr std::uint64_t kBoomSeed = 0xB0B0001;
constexpr std::uint64_t kBoom2Seed = 0xB0B0002;
constexpr std::uint64_t kWhooshSeed = 0x5EED0003;

// One crack of noise through a falling low-pass, starting at `start` frames, added into `out`.
// Each channel gets its own noise so the blast sounds wide.
void AddCrack(StereoSound& out, const BlastShape& shape, std::size_t start, double level,
              SeededRandom& random) {
  StateVariableFilter filters[2];
  for (std::size_t frame = start; frame < out.frames(); ++frame) {
    const double t = (frame - start) / kRate;
    const double cutoff = shape.dull_hz + (shape.bright_hz - shape.dull_hz) *
                                              std::exp(-t / shape.cutoff_fall_seconds);
    const double loudness = level * std::exp(-t / shape.decay_seconds);
    for (int channel = 0; channel < 2; ++channel) {
      const auto noise = static_cast<float>(random.Range(-1.0, 1.0));
      const float filtered = filters[channel].Process(noise, cutoff).low;
      auto& samples = channel == 0 ? out.left() : out.right();
      samples[frame] += static_cast<float>(loudness) * filtered;
    }
  }
}

// The low sine body of a blast, its pitch gliding down, the same in both ears.
void AddThump(StereoSound& out, const BlastShape& shape) {
  double phase = 0.0;
  for (std::size_t frame = 0; frame < out.frames(); ++frame) {
    const double t = frame / kRate;
    const double hz =
        shape.thump_end_hz + (shape.thump_start_hz - shape.thump_end_hz) * std::exp(-t / 0.1);
    phase += kTwoPi * hz / kRate;
    const auto sample = static_cast<float>(shape.thump_level * std::exp(-t / shape.decay_seconds) *
                                           std::sin(phase));
    out.left()[frame] += sample;
    out.right()[frame] += sample;
  }
}

// Fades both ends to silence: a short attack that keeps the crack sharp, a longer release.
void ApplyFades(StereoSound& sound, double attack_seconds, double release_seconds) {
  const std::size_t length = sound.frames();
  for (std::size_t frame = 0; frame < length; ++frame) {
    const auto gain =
        static_cast<float>(Fades(frame, length, Frames(attack_seconds), Frames(release_seconds)));
    sound.left()[frame] *= gain;
    sound.right()[frame] *= gain;
  }
}

constexpr double kBlastAttackSeconds = 0.003;
constexpr double kBlastReleaseSeconds = 0.08;

}  // namespace

StereoSound MakeLaser() {
  StereoSound sound(Frames(kLaserSeconds));
  double phase = 0.0;
  for (std::size_t frame = 0; frame < sound.frames(); ++frame) {
    const double t = frame / kRate;
    const double hz =
        kLaserEndHz + (kLaserStartHz - kLaserEndHz) * std::exp(-t / kLaserSweepSeconds);
    phase += kTwoPi * hz / kRate;
    // A sine pushed towards a square for its bright edge, with a quieter octave above for zing.
    const double tone = std::tanh(3.0 * std::sin(phase)) + 0.35 * std::sin(2.0 * phase);
    const double loudness = std::exp(-t / kLaserDecaySeconds);
    const auto sample = static_cast<float>(tone * loudness);
    sound.left()[frame] = sample;
    sound.right()[frame] = sample;
  }
  ApplyFades(sound, 0.002, 0.01);
  sound.NormalizeTo(kEffectPeak);
  return sound;
}

StereoSound MakeBoom() {
  StereoSound sound(Frames(kBoomShape.seconds));
  SeededRandom random(kBoomSeed);
  AddCrack(sound, kBoomShape, 0, 1.0, random);
  AddThump(sound, kBoomShape);
  ApplyFades(sound, kBlastAttackSeconds, kBlastReleaseSeconds);
  sound.NormalizeTo(kEffectPeak);
  return sound;
}

StereoSound MakeBoom2() {
  StereoSound sound(Frames(kBoom2Shape.seconds));
  SeededRandom random(kBoom2Seed);
  AddCrack(sound, kBoom2Shape, 0, 1.0, random);
  AddCrack(sound, kBoom2Shape, Frames(kBoom2SecondCrack), kBoom2SecondCrackLevel, random);
  AddThump(sound, kBoom2Shape);
  ApplyFades(sound, kBlastAttackSeconds, kBlastReleaseSeconds);
  sound.NormalizeTo(kEffectPeak);
  return sound;
}

StereoSound MakeWhoosh() {
  StereoSound sound(Frames(kWhooshSeconds));
  SeededRandom random(kWhooshSeed);
  StateVariableFilter filter(kWhooshResonance);
  double hum_phase = 0.0;
  const double length = static_cast<double>(sound.frames());
  for (std::size_t frame = 0; frame < sound.frames(); ++frame) {
    const double progress = frame / length;
    // Exponential sweep: equal steps in pitch for equal steps in time.
    const double cutoff = kWhooshStartHz * std::pow(kWhooshEndHz / kWhooshStartHz, progress);
    const double hum_hz =
        kWhooshHumStartHz * std::pow(kWhooshHumEndHz / kWhooshHumStartHz, progress);
    hum_phase += kTwoPi * hum_hz / kRate;
    // Swells quickly, then trails away.
    const double loudness = std::sin(kPi * std::pow(progress, 0.4));
    const auto noise = static_cast<float>(random.Range(-1.0, 1.0));
    const double band = filter.Process(noise, cutoff).band;
    const auto sample = static_cast<float>(loudness * (band + 0.25 * std::sin(hum_phase)));
    // It passes from one side to the other as it flies off.
    sound.AddPanned(frame, sample, static_cast<float>(-0.5 + progress));
  }
  ApplyFades(sound, 0.005, 0.02);
  sound.NormalizeTo(kEffectPeak);
  return sound;
}

StereoSound MakeBombBeep(BeepSide side, BeepPitch pitch) {
  StereoSound sound(Frames(kBeepSeconds));
  const double hz = pitch == BeepPitch::kHigh ? kHighBeepHz : kLowBeepHz;
  const std::size_t fade = Frames(kBeepFadeSeconds);
  auto& heard = side == BeepSide::kLeft ? sound.left() : sound.right();
  for (std::size_t frame = 0; frame < sound.frames(); ++frame) {
    const double gain = Fades(frame, sound.frames(), fade, fade);
    heard[frame] = static_cast<float>(kBeepPeak * gain * std::sin(kTwoPi * hz * frame / kRate));
  }
  return sound;
}

}  // namespace datagen
