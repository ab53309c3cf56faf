/*
 * Turns a stereo sound into a 16-bit PCM WAV file: the header and the interleaved samples are
 * assembled in a byte buffer, then written in one go. All integers go out little-endian, low byte
 * first, as the format expects.
 */
#include "datagen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace datagen {
namespace {

constexpr int kChannels = 2;
constexpr int kBitsPerSample = 16;
// 2 channels times 16 bits over 8 gives 4 bytes per frame: one left and one right sample.
constexpr int kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kFormatChunkSize = 16;
// "RIFF" size field counts everything after it: "WAVE", the fmt chunk and the data chunk header.
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 4 + (8 + kFormatChunkSize) + 8;
constexpr double kFullScale = 32767.0;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

std::int16_t ToPcm(float sample) {
  // Clamping first keeps the rounded value inside int16: 1.0 maps to 32767 and -1.0 to -32767.
  const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * kFullScale;
  return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

void WriteWav(const std::string& path, const StereoSound& sound) {
  const auto data_bytes = static_cast<std::uint32_t>(sound.frames() * kBytesPerFrame);
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytesAfterRiffSize + 8 + data_bytes);
  PutTag(out, "RIFF");
  PutU32(out, kHeaderBytesAfterRiffSize + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, kFormatChunkSize);
  PutU16(out, kFormatPcm);
  PutU16(out, kChannels);
  PutU32(out, StereoSound::kSampleRate);
  PutU32(out, StereoSound::kSampleRate * kBytesPerFrame);  // bytes per second
  PutU16(out, kBytesPerFrame);                             // block alignment
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, data_bytes);
  // Left then right in each frame gives the interleaving that the block alignment of 4 describes.
  for (std::size_t i = 0; i < sound.frames(); ++i) {
    PutU16(out, static_cast<std::uint16_t>(ToPcm(sound.left()[i])));
    PutU16(out, static_cast<std::uint16_t>(ToPcm(sound.right()[i])));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  // close() flushes the data, so errors from opening or writing all show up in the stream state
  // checked here.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace datagen
