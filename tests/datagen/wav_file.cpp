/*
 * Parses a RIFF/WAVE file from its raw bytes. It reads the whole file, walks the chunks to take
 * the format fields from fmt and the position of data, then splits 16-bit stereo PCM frames into
 * left and right samples. Other formats return their header fields with empty sample vectors.
 */
#include "tests/datagen/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace datagen_test {
namespace {

// Assembles four little-endian bytes without a bounds check, so callers must keep at + 3 inside b.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool TagAt(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(&b[at], tag, 4) == 0;
}

}  // namespace

std::optional<WavFile> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return std::nullopt;
  WavFile wav;
  bool have_format = false;
  std::size_t data_at = 0;
  // Chunks follow one another, each an id, a size and the size's bytes (padded to even).
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = U32(bytes, at + 4);
    // A chunk that claims more bytes than remain rejects the whole file.
    if (at + 8 + size > bytes.size()) return std::nullopt;
    if (TagAt(bytes, at, "fmt ") && size >= 16) {
      wav.format = U16(bytes, at + 8);
      wav.channels = U16(bytes, at + 10);
      wav.sample_rate = static_cast<int>(U32(bytes, at + 12));
      wav.bits_per_sample = U16(bytes, at + 22);
      have_format = true;
    } else if (TagAt(bytes, at, "data")) {
      wav.data_bytes = size;
      data_at = at + 8;
    }
    // Odd-sized chunks carry one pad byte; for example, size 17 advances 8 + 17 + 1 = 26 bytes.
    at += 8 + size + (size & 1);
  }
  if (!have_format || data_at == 0) return std::nullopt;
  if (wav.format == 1 && wav.channels == 2 && wav.bits_per_sample == 16) {
    // Each frame is 4 bytes, left then right; a trailing partial frame is dropped.
    for (std::size_t at = data_at; at + 4 <= data_at + wav.data_bytes; at += 4) {
      wav.left.push_back(static_cast<std::int16_t>(U16(bytes, at)));
      wav.right.push_back(static_cast<std::int16_t>(U16(bytes, at + 2)));
    }
  }
  return wav;
}

}  // namespace datagen_test
