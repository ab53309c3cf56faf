#include "audio/sound_file_check.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr std::uint64_t kMixerRate = 44100;    // Hz
constexpr std::uint64_t kMixerFrameBytes = 4;  // 16-bit stereo
// A Creative Voice file states no length; its samples are 8-bit mono at 4 kHz or more, which
// grow at most this many times over.
constexpr std::uint64_t kVoiceGrowth = 45;
// Where the last page of an Ogg stream, which states the length, is looked for.
constexpr std::int64_t kOggTailBytes = 65536;

std::uint32_t Little32(const Uint8* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
}
std::uint16_t Little16(const Uint8* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }
std::uint32_t Big32(const Uint8* b) {
  return std::uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
}
std::uint16_t Big16(const Uint8* b) { return static_cast<std::uint16_t>(b[0] << 8 | b[1]); }

bool Read(SDL_RWops* file, void* buffer, int size) {
  return static_cast<int>(SDL_RWread(file, buffer, 1, size)) == size;
}

// What a sound of `frames` frames at `rate` Hz takes once converted; 0 when the header is broken.
std::uint64_t ConvertedBytes(std::uint64_t frames, std::uint64_t rate) {
  if (rate == 0) return 0;
  return frames * kMixerRate / rate * kMixerFrameBytes + kMixerFrameBytes;
}

// RIFF WAVE: the "fmt " chunk gives the frame size and rate, the "data" chunk the bytes.
std::uint64_t WaveBytes(SDL_RWops* file) {
  std::uint32_t frameBytes = 0, rate = 0;
  Uint8 chunk[8];
  while (Read(file, chunk, 8)) {
    const std::uint32_t size = Little32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      Uint8 format[16];
      if (size < 16 || !Read(file, format, 16)) return 0;
      rate = Little32(format + 4);
      frameBytes = Little16(format + 12);
      if (SDL_RWseek(file, (size - 16) + (size & 1), RW_SEEK_CUR) < 0) return 0;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return frameBytes ? ConvertedBytes(size / frameBytes, rate) : 0;
    } else if (SDL_RWseek(file, size + (size & 1), RW_SEEK_CUR) < 0) {
      return 0;
    }
  }
  return 0;
}

// AIFF: the "COMM" chunk gives the frames and the rate, an 80-bit extended float.
std::uint64_t AiffBytes(SDL_RWops* file) {
  Uint8 chunk[8];
  while (Read(file, chunk, 8)) {
    const std::uint32_t size = Big32(chunk + 4);
    if (std::memcmp(chunk, "COMM", 4) != 0) {
      if (SDL_RWseek(file, size + (size & 1), RW_SEEK_CUR) < 0) return 0;
      continue;
    }
    Uint8 common[18];
    if (size < 18 || !Read(file, common, 18)) return 0;
    const std::uint32_t frames = Big32(common + 2);
    const int exponent = (Big16(common + 8) & 0x7FFF) - 16383 - 63;
    const std::uint64_t mantissa = std::uint64_t(Big32(common + 10)) << 32 | Big32(common + 14);
    const double rate = std::ldexp(static_cast<double>(mantissa), exponent);
    return rate >= 1.0 ? ConvertedBytes(frames, static_cast<std::uint64_t>(rate)) : 0;
  }
  return 0;
}

// FLAC: the STREAMINFO block, always first, gives the rate and the total of frames.
std::uint64_t FlacBytes(SDL_RWops* file) {
  Uint8 info[4 + 18];
  if (!Read(file, info, sizeof info) || (info[0] & 0x7F) != 0) return 0;
  const Uint8* packed = info + 4 + 10;
  const std::uint64_t rate = std::uint64_t(packed[0]) << 12 | packed[1] << 4 | packed[2] >> 4;
  const std::uint64_t frames = std::uint64_t(packed[3] & 0x0F) << 32 | Big32(packed + 4);
  // 0 frames: the stream does not say how long it is.
  return frames ? ConvertedBytes(frames, rate) : 0;
}

// Ogg Vorbis: the first packet gives the rate; the last page's granule position, the frames.
std::uint64_t OggBytes(SDL_RWops* file, std::int64_t fileSize) {
  Uint8 head[27 + 255 + 16];
  if (!Read(file, head, 27)) return 0;
  const int segments = head[26];
  if (!Read(file, head + 27, segments + 16)) return 0;
  const Uint8* packet = head + 27 + segments;
  if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) return 0;
  const std::uint32_t rate = Little32(packet + 12);

  static Uint8 tail[kOggTailBytes];
  const std::int64_t tailSize = fileSize < kOggTailBytes ? fileSize : kOggTailBytes;
  if (SDL_RWseek(file, static_cast<int>(fileSize - tailSize), RW_SEEK_SET) < 0 ||
      !Read(file, tail, static_cast<int>(tailSize))) {
    return 0;
  }
  for (std::int64_t at = tailSize - 14; at >= 0; --at) {
    if (std::memcmp(tail + at, "OggS", 4) != 0) continue;
    const std::uint64_t granule =
        std::uint64_t(Little32(tail + at + 10)) << 32 | Little32(tail + at + 6);
    return ConvertedBytes(granule, rate);
  }
  return 0;
}
// The check of SoundFileFits; `known` tells whether the file is in one of the formats it reads.
bool Check(SDL_RWops* file, char* reason, std::size_t reasonSize, bool* known) {
  const int start = SDL_RWtell(file);
  const std::int64_t fileSize = SDL_RWseek(file, 0, RW_SEEK_END);
  SDL_RWseek(file, start, RW_SEEK_SET);

  Uint8 magic[12] = {};
  const bool read = Read(file, magic, 12);
  std::uint64_t bytes = 0;
  *known = true;
  if (read && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
    bytes = WaveBytes(file);
  } else if (read && std::memcmp(magic, "FORM", 4) == 0 &&
             (std::memcmp(magic + 8, "AIFF", 4) == 0 || std::memcmp(magic + 8, "AIFC", 4) == 0)) {
    bytes = AiffBytes(file);
  } else if (read && std::memcmp(magic, "fLaC", 4) == 0) {
    SDL_RWseek(file, start + 4, RW_SEEK_SET);
    bytes = FlacBytes(file);
  } else if (read && std::memcmp(magic, "OggS", 4) == 0) {
    SDL_RWseek(file, start, RW_SEEK_SET);
    bytes = OggBytes(file, fileSize);
  } else if (read && std::memcmp(magic, "Creative Voi", 12) == 0) {
    bytes = static_cast<std::uint64_t>(fileSize) * kVoiceGrowth;
  } else {
    *known = false;
  }
  SDL_RWseek(file, start, RW_SEEK_SET);
  if (!*known) return true;

  if (bytes == 0) {
    std::snprintf(reason, reasonSize, "its header does not say how long the sound is");
    return false;
  }
  if (bytes > kMaxConvertedSoundBytes) {
    std::snprintf(reason, reasonSize,
                  "the sound would take %llu MB once converted for playing, more than the %llu MB "
                  "a sound may take",
                  static_cast<unsigned long long>(bytes >> 20),
                  static_cast<unsigned long long>(kMaxConvertedSoundBytes >> 20));
    return false;
  }
  return true;
}
}  // namespace

bool SoundFileFits(SDL_RWops* file, char* reason, std::size_t reasonSize) {
  bool known = false;
  return Check(file, reason, reasonSize, &known);
}

bool SoundFileFits(const char* path, char* reason, std::size_t reasonSize) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::snprintf(reason, reasonSize, "Couldn't open %s: %s", path, std::strerror(errno));
    return false;
  }
  // A stream over the C library's file. The offsets and counts are taken in whatever types this
  // SDL's header gives them (SDL 1.2's int, the browser's long and size_t).
  SDL_RWops stream = {};
  stream.hidden.unknown.data1 = file;
  stream.seek = [](SDL_RWops* context, auto offset, int whence) {
    std::FILE* in = static_cast<std::FILE*>(context->hidden.unknown.data1);
    using Offset = decltype(offset);
    const int origin =
        whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (std::fseek(in, static_cast<long>(offset), origin) != 0) return static_cast<Offset>(-1);
    return static_cast<Offset>(std::ftell(in));
  };
  stream.read = [](SDL_RWops* context, void* buffer, auto size, auto count) {
    std::FILE* in = static_cast<std::FILE*>(context->hidden.unknown.data1);
    return static_cast<decltype(count)>(std::fread(buffer, static_cast<std::size_t>(size),
                                                   static_cast<std::size_t>(count), in));
  };
  bool known = false;
  bool fits = Check(&stream, reason, reasonSize, &known);
  std::fclose(file);
  if (fits && !known) {
    // In the browser the mixer decodes a sound only later, and one it cannot decode then stays
    // silent without a word; it is refused here, in the words of the native mixer.
    std::snprintf(reason, reasonSize, "Unrecognized sound file type");
    fits = false;
  }
  return fits;
}
