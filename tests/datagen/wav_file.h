#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datagen_test {

// A WAV file read straight from its bytes, without the mixer: the header's format fields and,
// for 16-bit stereo PCM, the samples of each channel.
struct WavFile {
  int format = 0;  // 1 is PCM
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  std::uint32_t data_bytes = 0;
  std::vector<std::int16_t> left;
  std::vector<std::int16_t> right;

  double seconds() const {
    return sample_rate ? static_cast<double>(left.size()) / sample_rate : 0.0;
  }
};

// Empty when the file is missing or is no well-formed RIFF/WAVE file with fmt and data chunks.
std::optional<WavFile> ReadWav(const std::string& path);

}  // namespace datagen_test
