// The sounds' content where the game depends on it: the beeps tell side and height apart, the
// music loops without a click, and nothing is silent, clipped or clicks on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/datagen/data_files.h"
#include "tests/datagen/wav_file.h"

namespace datagen_test {
namespace {

constexpr double kFullScale = 32768.0;

WavFile Read(const std::string& name) {
  const auto wav = ReadWav(name);
  if (!wav || wav->left.empty()) {
    ADD_FAILURE() << name << " is missing or not 16-bit stereo PCM";
    return WavFile{};
  }
  return *wav;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0.0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// Sign changes per second: twice the frequency of a clean tone.
double CrossingsPerSecond(const std::vector<std::int16_t>& samples, int sample_rate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings * static_cast<double>(sample_rate) / samples.size();
}

TEST(SoundFileTest, EveryLengthSuitsItsUse) {
  for (const SoundCase& sound : Sounds()) {
    SCOPED_TRACE(sound.name);
    const WavFile wav = Read(sound.name);
    EXPECT_GE(wav.seconds(), sound.min_seconds);
    EXPECT_LE(wav.seconds(), sound.max_seconds);
  }
}

TEST(SoundFileTest, EverySoundIsAudibleAndNeverClips) {
  constexpr int kAudible = static_cast<int>(0.2 * kFullScale);
  constexpr int kClipped = 32767;
  for (const SoundCase& sound : Sounds()) {
    SCOPED_TRACE(sound.name);
    const WavFile wav = Read(sound.name);
    const int peak = std::max(Peak(wav.left), Peak(wav.right));
    EXPECT_GE(peak, kAudible);
    EXPECT_LT(peak, kClipped);
  }
}

// A sound that starts or stops away from zero clicks, when it plays and when the next sound on
// its channel cuts it off.
TEST(SoundFileTest, EveryEffectStartsAndEndsInSilence) {
  constexpr int kNearSilence = static_cast<int>(0.01 * kFullScale);
  for (const SoundCase& sound : Sounds()) {
    if (!sound.one_shot) continue;
    SCOPED_TRACE(sound.name);
    const WavFile wav = Read(sound.name);
    if (wav.left.empty()) continue;
    for (const auto* channel : {&wav.left, &wav.right}) {
      EXPECT_LE(std::abs(channel->front()), kNearSilence);
      EXPECT_LE(std::abs(channel->back()), kNearSilence);
    }
  }
}

TEST(SoundFileTest, NoTwoSoundsAreTheSame) {
  std::map<std::vector<std::int16_t>, std::string> seen;
  for (const SoundCase& sound : Sounds()) {
    const WavFile wav = Read(sound.name);
    std::vector<std::int16_t> samples = wav.left;
    samples.insert(samples.end(), wav.right.begin(), wav.right.end());
    const auto [where, fresh] = seen.emplace(samples, sound.name);
    EXPECT_TRUE(fresh) << sound.name << " has the same samples as " << where->second;
  }
}

enum class Side { kLeft, kRight };
enum class Pitch { kLow, kHigh };

struct BeepCase {
  const char* name;
  Side side;
  Pitch pitch;
};

// The file names the game loads; "bomb_beep_low.wav" is the right-hand low beep.
const BeepCase kBeeps[] = {
    {"bomb_beep_low_left.wav", Side::kLeft, Pitch::kLow},
    {"bomb_beep_highleft.wav", Side::kLeft, Pitch::kHigh},
    {"bomb_beep_low.wav", Side::kRight, Pitch::kLow},
    {"bomb_beep_highright.wav", Side::kRight, Pitch::kHigh},
};

TEST(BombBeepTest, EachBeepIsHeardOnlyOnItsSide) {
  constexpr double kSilentShare = 0.01;  // of the heard channel's level
  for (const BeepCase& beep : kBeeps) {
    SCOPED_TRACE(beep.name);
    const WavFile wav = Read(beep.name);
    const auto& heard = beep.side == Side::kLeft ? wav.left : wav.right;
    const auto& silent = beep.side == Side::kLeft ? wav.right : wav.left;
    EXPECT_GT(Rms(heard), 0.0);
    EXPECT_LE(Rms(silent), kSilentShare * Rms(heard));
  }
}

TEST(BombBeepTest, HighBeepsAreClearlyHigherThanLowBeeps) {
  // An octave apart would give twice the crossings; ask for a clearly audible step at least.
  constexpr double kHigherBy = 1.5;
  double highest_low = 0.0;
  double lowest_high = INFINITY;
  for (const BeepCase& beep : kBeeps) {
    const WavFile wav = Read(beep.name);
    const auto& heard = beep.side == Side::kLeft ? wav.left : wav.right;
    const double crossings = CrossingsPerSecond(heard, wav.sample_rate);
    if (beep.pitch == Pitch::kLow) {
      highest_low = std::max(highest_low, crossings);
    } else {
      lowest_high = std::min(lowest_high, crossings);
    }
  }
  EXPECT_GT(highest_low, 0.0);
  EXPECT_GE(lowest_high, kHigherBy * highest_low);
}

// The music loops for as long as the game runs: from its last sample back to its first must be
// a step like any other in the music, far below an audible click.
TEST(MusicLoopTest, LoopJoinsWithoutAJump) {
  const WavFile music = Read("music.wav");
  ASSERT_GE(music.seconds(), 20.0);
  constexpr double kClickFree = 0.01 * kFullScale;
  for (const auto* channel : {&music.left, &music.right}) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < channel->size(); ++i) {
      steps.push_back(std::abs((*channel)[i] - (*channel)[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const int usual_large_step = steps[steps.size() * 99 / 100];
    const int join = std::abs(channel->front() - channel->back());
    EXPECT_LE(join, kClickFree);
    EXPECT_LE(join, usual_large_step);
  }
}

}  // namespace
}  // namespace datagen_test
