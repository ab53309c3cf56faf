#include "datagen/sound/music.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datagen/base/angles.h"
#include "datagen/base/seeded_random.h"
#include "datagen/sound/state_variable_filter.h"

namespace datagen {
namespace {

constexpr int kLoopSeconds = 24;
constexpr std::size_t kLoopFrames =
    static_cast<std::size_t>(kLoopSeconds) * StereoSound::kSampleRate;
constexpr double kRate = StereoSound::kSampleRate;

// Steady tones are given in cycles per loop rather than Hz, so they are exactly periodic: a tone
// of k cycles per loop has the frequency k / 24 Hz.
std::uint64_t CyclesPerLoop(double hz) {
  return static_cast<std::uint64_t>(std::lround(hz * kLoopSeconds));
}

std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// sin() of every phase step of the loop. A tone of k cycles per loop at frame n is
// table[(k * n + phase) mod N], exact and periodic, without calling sin() for every sample.
// Tones get phases of their own: started together at phase 0 they would all rise through zero
// at once on every pass through the loop's start, a soft tick every 24 s.
class LoopSineTable {
 public:
  LoopSineTable() : values_(kLoopFrames) {
    for (std::size_t i = 0; i < kLoopFrames; ++i) {
      values_[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kLoopFrames));
    }
  }
  // phase in N-ths of a turn.
  float At(std::uint64_t cycles, std::size_t frame, std::uint64_t phase = 0) const {
    return values_[(cycles * frame + phase) % kLoopFrames];
  }

 private:
  std::vector<float> values_;
};

// Mixes a mono sample at a frame that may lie past the loop's end: it wraps round to the start.
void AddWrapped(StereoSound& out, std::size_t frame, float sample,
                const StereoSound::Panning& panning) {
  out.AddPanned(frame % kLoopFrames, sample, panning);
}

// --- the drone: A1 and its octave and fifth, swelling over the whole loop ---
constexpr double kDroneHz = 55.0;
constexpr double kDroneLevel = 0.22;

// A phase anywhere in the turn, in the sine table's steps.
std::uint64_t AnyPhase(SeededRandom& random) {
  return static_cast<std::uint64_t>(random.Below(static_cast<int>(kLoopFrames)));
}

constexpr std::uint64_t kPhaseSeed = 0x9A5E;

void AddDrone(StereoSound& out, const LoopSineTable& sine, SeededRandom& phases) {
  const std::uint64_t root_phase = AnyPhase(phases);
  const std::uint64_t octave_phase = AnyPhase(phases);
  const std::uint64_t fifth_phase = AnyPhase(phases);
  const std::uint64_t root = CyclesPerLoop(kDroneHz);
  const std::uint64_t octave = CyclesPerLoop(2.0 * kDroneHz);
  const std::uint64_t fifth = CyclesPerLoop(1.5 * kDroneHz);
  for (std::size_t n = 0; n < kLoopFrames; ++n) {
    // One slow swell per loop, and a second, fainter one at twice the rate, out of step.
    const double swell = 0.75 + 0.2 * sine.At(1, n) + 0.05 * sine.At(2, n + kLoopFrames / 8);
    const double tone = sine.At(root, n, root_phase) + 0.5 * sine.At(octave, n, octave_phase) +
                        0.2 * sine.At(fifth, n, fifth_phase);
    const auto sample = static_cast<float>(kDroneLevel * swell * tone);
    out.left()[n] += sample;
    out.right()[n] += sample;
  }
}

// --- the pad: four chords of 6 s, each fading into the next over 2 s ---
constexpr double kChordSeconds = 6.0;
constexpr double kChordFadeSeconds = 2.0;
constexpr double kPadLevel = 0.05;
constexpr int kNotesPerChord = 5;
// A minor 9, F major 7, C major 7, E minor 7 (Hz).
constexpr std::array<std::array<double, kNotesPerChord>, 4> kChords{{
    {110.00, 164.81, 220.00, 246.94, 261.63},
    {87.31, 130.81, 220.00, 261.63, 329.63},
    {130.81, 196.00, 246.94, 261.63, 329.63},
    {82.41, 123.47, 146.83, 196.00, 246.94},
}};
// Each note is three voices a little apart in pitch (cycles per loop), spread across the stereo
// field; their slow beating is what makes the pad shimmer.
constexpr std::array<int, 3> kVoiceDetune{-2, 0, 2};
constexpr std::array<float, 3> kVoicePan{-0.6f, 0.0f, 0.6f};
// The voices' overtones (2nd and 3rd harmonic), soft.
constexpr double kSecondHarmonic = 0.3;
constexpr double kThirdHarmonic = 0.12;

// Loudness of a chord at `t` seconds from its start: a raised-cosine rise centred on the start
// and fall centred on the end, so neighbouring chords cross-fade to a constant sum.
double ChordEnvelope(double t) {
  const double half_fade = kChordFadeSeconds / 2.0;
  if (t < -half_fade || t > kChordSeconds + half_fade) return 0.0;
  if (t < half_fade) return 0.5 * (1.0 - std::cos(kPi * (t + half_fade) / kChordFadeSeconds));
  if (t > kChordSeconds - half_fade) {
    return 0.5 * (1.0 + std::cos(kPi * (t - kChordSeconds + half_fade) / kChordFadeSeconds));
  }
  return 1.0;
}

void AddPad(StereoSound& out, const LoopSineTable& sine, SeededRandom& phases) {
  const std::size_t half_fade = Frames(kChordFadeSeconds / 2.0);
  std::array<StereoSound::Panning, kVoicePan.size()> pannings;
  for (std::size_t v = 0; v < kVoicePan.size(); ++v)
    pannings[v] = StereoSound::PanningFor(kVoicePan[v]);
  for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
    const std::size_t chord_start = Frames(chord * kChordSeconds);
    const std::size_t span = Frames(kChordSeconds) + 2 * half_fade;
    // The first chord's fade-in lies before the loop's start, so it wraps round to the end.
    const std::size_t first = chord_start + kLoopFrames - half_fade;
    std::array<std::array<std::uint64_t, kVoiceDetune.size()>, kNotesPerChord> voice_phases;
    for (auto& note : voice_phases) {
      for (auto& phase : note) phase = AnyPhase(phases);
    }
    for (std::size_t i = 0; i < span; ++i) {
      const std::size_t n = (first + i) % kLoopFrames;
      const double envelope = ChordEnvelope((static_cast<double>(i) - half_fade) / kRate);
      for (std::size_t note = 0; note < kNotesPerChord; ++note) {
        const std::uint64_t base = CyclesPerLoop(kChords[chord][note]);
        for (std::size_t v = 0; v < kVoiceDetune.size(); ++v) {
          const std::uint64_t k = base + kVoiceDetune[v];
          const std::uint64_t phase = voice_phases[note][v];
          const double tone = sine.At(k, n, phase) +
                              kSecondHarmonic * sine.At(2 * k, n, 2 * phase) +
                              kThirdHarmonic * sine.At(3 * k, n, 3 * phase);
          out.AddPanned(n, static_cast<float>(kPadLevel * envelope * tone), pannings[v]);
        }
      }
    }
  }
}

// --- the bells: sparse high notes from the chord of the moment, on a half-second grid ---
constexpr double kBellStepSeconds = 0.5;
constexpr double kBellChance = 0.35;  // of a note on each step
constexpr double kBellDecaySeconds = 0.8;
constexpr double kBellRingSeconds = 4.0;  // long enough for the decay to reach silence
constexpr double kBellAttackSeconds = 0.004;
constexpr double kBellLevel = 0.3;
constexpr std::uint64_t kBellSeed = 0xBE11;
// Echoes: each repeat 3/8 s later, quieter, in the opposite ear.
constexpr double kEchoSeconds = 0.375;
constexpr std::array<float, 3> kEchoLevels{0.45f, 0.25f, 0.12f};

void AddBell(StereoSound& bells, std::size_t start, double hz, float level, float pan) {
  const std::size_t attack = Frames(kBellAttackSeconds);
  const std::size_t length = Frames(kBellRingSeconds);
  const StereoSound::Panning panning = StereoSound::PanningFor(pan);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = i / kRate;
    const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
    // The octave partial dies away faster than the fundamental, as on a struck bar.
    const double tone =
        std::sin(kTwoPi * hz * t) * std::exp(-t / kBellDecaySeconds) +
        0.3 * std::sin(kTwoPi * 2.0 * hz * t) * std::exp(-t / (0.3 * kBellDecaySeconds));
    AddWrapped(bells, start + i, static_cast<float>(level * rise * tone), panning);
  }
}

void AddBellsWithEchoes(StereoSound& out) {
  StereoSound bells(kLoopFrames);
  SeededRandom random(kBellSeed);
  const auto steps = static_cast<int>(kLoopSeconds / kBellStepSeconds);
  for (int step = 0; step < steps; ++step) {
    const double t = step * kBellStepSeconds;
    if (random.Uniform() >= kBellChance) continue;
    const auto& chord = kChords[static_cast<std::size_t>(t / kChordSeconds)];
    // One of the chord's upper notes, two or three octaves up.
    const double hz =
        chord[2 + random.Below(kNotesPerChord - 2)] * (random.Uniform() < 0.5 ? 2.0 : 4.0);
    const auto level = static_cast<float>(kBellLevel * random.Range(0.5, 1.0));
    const auto pan = static_cast<float>(random.Range(-0.7, 0.7));
    AddBell(bells, Frames(t), hz, level, pan);
  }
  const std::size_t echo = Frames(kEchoSeconds);
  for (std::size_t n = 0; n < kLoopFrames; ++n) {
    float left = bells.left()[n];
    float right = bells.right()[n];
    for (std::size_t e = 0; e < kEchoLevels.size(); ++e) {
      const std::size_t from = (n + kLoopFrames - (e + 1) * echo) % kLoopFrames;
      const bool crossed = e % 2 == 0;  // ping-pong: odd echoes swap ears
      left += kEchoLevels[e] * (crossed ? bells.right()[from] : bells.left()[from]);
      right += kEchoLevels[e] * (crossed ? bells.left()[from] : bells.right()[from]);
    }
    out.left()[n] += left;
    out.right()[n] += right;
  }
}

// --- the breath: noise through a gently swept band-pass, like wind in the hull ---
constexpr double kBreathLevel = 0.1;
constexpr double kBreathCentreHz = 700.0;
constexpr double kBreathSweepHz = 400.0;
constexpr double kBreathResonance = 1.5;
constexpr std::uint64_t kBreathSeed = 0xB2EA7;

void AddBreath(StereoSound& out, const LoopSineTable& sine) {
  // One noise loop per ear; filtered round the loop twice so the filter has settled into its
  // steady cycle by the second lap, which is the one kept: its end runs on into its start.
  SeededRandom random(kBreathSeed);
  std::vector<float> noise[2] = {std::vector<float>(kLoopFrames), std::vector<float>(kLoopFrames)};
  for (auto& channel : noise) {
    for (float& sample : channel) sample = static_cast<float>(random.Range(-1.0, 1.0));
  }
  for (int channel = 0; channel < 2; ++channel) {
    StateVariableFilter filter(kBreathResonance);
    auto& target = channel == 0 ? out.left() : out.right();
    for (int lap = 0; lap < 2; ++lap) {
      for (std::size_t n = 0; n < kLoopFrames; ++n) {
        // Two sweeps per loop, the ears a quarter loop apart.
        const double cutoff =
            kBreathCentreHz + kBreathSweepHz * sine.At(2, n + channel * kLoopFrames / 4);
        const float band = filter.Process(noise[channel][n], cutoff).band;
        const double swell = 0.6 + 0.4 * sine.At(3, n);
        if (lap == 1) target[n] += static_cast<float>(kBreathLevel * swell * band);
      }
    }
  }
}

// Loud enough to use the range well; the game turns it down under the effects.
constexpr float kMusicPeak = 0.89f;

}  // namespace

StereoSound MakeMusic() {
  const LoopSineTable sine;
  SeededRandom phases(kPhaseSeed);
  StereoSound music(kLoopFrames);
  AddDrone(music, sine, phases);
  AddPad(music, sine, phases);
  AddBellsWithEchoes(music);
  AddBreath(music, sine);
  music.NormalizeTo(kMusicPeak);
  return music;
}

}  // namespace datagen
