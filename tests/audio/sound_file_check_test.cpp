#include "audio/sound_file_check.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Text(Bytes& out, const char* text) { out.insert(out.end(), text, text + 4); }
void Little(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Big(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The header of a PCM WAVE file whose data chunk says it holds `seconds` of sound; a few bytes of
// it follow, as in a file cut short.
Bytes Wave(int rate, int channels, int bits, double seconds) {
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(channels * bits / 8);
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(seconds * rate) * frameBytes;
  Bytes out;
  Text(out, "RIFF");
  Little(out, 36 + dataBytes, 4);
  Text(out, "WAVE");
  Text(out, "LIST");  // a chunk the check must step over
  Little(out, 3, 4);
  out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
  Text(out, "fmt ");
  Little(out, 16, 4);
  Little(out, 1, 2);
  Little(out, static_cast<std::uint64_t>(channels), 2);
  Little(out, static_cast<std::uint64_t>(rate), 4);
  Little(out, rate * frameBytes, 4);
  Little(out, frameBytes, 2);
  Little(out, static_cast<std::uint64_t>(bits), 2);
  Text(out, "data");
  Little(out, dataBytes, 4);
  out.resize(out.size() + 64);
  return out;
}

Bytes Aiff(double rate, int channels, double seconds) {
  Bytes out;
  Text(out, "FORM");
  Little(out, 0, 4);
  Text(out, "AIFF");
  Text(out, "COMM");
  Big(out, 18, 4);
  Big(out, static_cast<std::uint64_t>(channels), 2);
  Big(out, static_cast<std::uint64_t>(seconds * rate), 4);
  Big(out, 16, 2);
  // The rate as an 80-bit extended float: a whole number of Hz below 2^16.
  int exponent = 0;
  while ((static_cast<std::uint64_t>(rate) >> (exponent + 1)) != 0) ++exponent;
  Big(out, static_cast<std::uint64_t>(16383 + exponent), 2);
  Big(out, static_cast<std::uint64_t>(rate) << (63 - exponent), 8);
  return out;
}

Bytes Flac(int rate, int channels, double seconds) {
  Bytes out;
  Text(out, "fLaC");
  out.insert(out.end(), {0x80, 0, 0, 34});  // the last metadata block: STREAMINFO, 34 bytes
  out.resize(out.size() + 10);
  const std::uint64_t frames = static_cast<std::uint64_t>(seconds * rate);
  const std::uint64_t packed = static_cast<std::uint64_t>(rate) << 44 |
                               static_cast<std::uint64_t>(channels - 1) << 41 | 15ull << 36 |
                               frames;
  Big(out, packed, 8);
  out.resize(out.size() + 16);
  return out;
}

// An Ogg Vorbis stream: the first page with the identification packet, some bytes, and a last
// page whose granule position is the number of frames.
Bytes Ogg(int rate, double seconds) {
  Bytes out;
  Text(out, "OggS");
  out.resize(out.size() + 22);
  out.push_back(1);   // one segment
  out.push_back(30);  // of 30 bytes
  out.push_back(1);
  out.insert(out.end(), {'v', 'o', 'r', 'b', 'i', 's'});
  Little(out, 0, 4);
  out.push_back(2);
  Little(out, static_cast<std::uint64_t>(rate), 4);
  out.resize(out.size() + 1000);
  Text(out, "OggS");
  out.push_back(0);
  out.push_back(4);
  Little(out, static_cast<std::uint64_t>(seconds * rate), 8);
  out.resize(out.size() + 40);
  return out;
}

struct Case {
  const char* name;
  Bytes file;
  bool fits;
  // In none of the formats the check reads: left to the mixer, but refused when read by its path.
  bool unknownFormat = false;
};

}  // namespace

// A sound is refused when it would take more than 64 MB once the mixer has converted it to 44.1
// kHz 16-bit stereo: about six minutes and twenty seconds, whatever the file holds. What no header
// states the length of is refused too; what is no sound the check knows is left to the mixer.
TEST(SoundFileCheck, RefusesWhatWouldGrowBeyond64MegabytesOnceConverted) {
  const Case cases[] = {
      {"the game's music: 24 s, 44.1 kHz 16-bit stereo", Wave(44100, 2, 16, 24), true},
      {"6 min 20 s, 44.1 kHz 16-bit stereo", Wave(44100, 2, 16, 380), true},
      {"6 min 21 s, 44.1 kHz 16-bit stereo", Wave(44100, 2, 16, 381), false},
      {"the crash: 1 h 40 min, 22 kHz 8-bit mono", Wave(22050, 1, 8, 6000), false},
      {"51 min, 22 kHz 8-bit mono", Wave(22050, 1, 8, 3060), false},
      {"6 min, 11 kHz 8-bit mono (grows 16 times)", Wave(11025, 1, 8, 360), true},
      {"7 min, 11 kHz 8-bit mono", Wave(11025, 1, 8, 420), false},
      {"2 h, 44.1 kHz 16-bit stereo", Wave(44100, 2, 16, 7200), false},
      {"no frames: a rate of 0", Wave(0, 2, 16, 0), false},
      {"AIFF, 10 s at 44.1 kHz", Aiff(44100, 2, 10), true},
      {"AIFF, 20 min at 8 kHz", Aiff(8000, 1, 1200), false},
      {"FLAC, 2 min at 48 kHz", Flac(48000, 2, 120), true},
      {"FLAC, 1 h at 48 kHz", Flac(48000, 2, 3600), false},
      {"FLAC that does not say its length", Flac(48000, 2, 0), false},
      {"Ogg Vorbis, 3 min at 44.1 kHz", Ogg(44100, 180), true},
      {"Ogg Vorbis, 1 h at 22 kHz", Ogg(22050, 3600), false},
      {"plain text, for the mixer to refuse",
       Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, true, true},
      {"two bytes", Bytes{'R', 'I'}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = c.file;
    SDL_RWops* stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    ASSERT_NE(stream, nullptr);
    char reason[200] = "";
    EXPECT_EQ(SoundFileFits(stream, reason, sizeof reason), c.fits) << reason;
    EXPECT_EQ(SDL_RWtell(stream), 0) << "the stream is left at its start for the mixer";
    if (!c.fits) {
      EXPECT_GT(std::string(reason).size(), 20u);
    }
    SDL_RWclose(stream);

    // The same file read by its path through the C library, as the browser build checks it; the
    // browser's mixer would take a file in an unknown format without a word.
    const std::string path = testing::TempDir() + "voidfall_sound_file_check";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    char pathReason[200] = "";
    EXPECT_EQ(SoundFileFits(path.c_str(), pathReason, sizeof pathReason),
              c.fits && !c.unknownFormat)
        << pathReason;
    if (c.unknownFormat) {
      EXPECT_EQ(std::string(pathReason), "Unrecognized sound file type");
    }
    std::remove(path.c_str());
  }
}

// Read by its path, a file that cannot be opened is refused, naming it and why.
TEST(SoundFileCheck, RefusesAFileThatCannotBeOpenedByItsPath) {
  char reason[200] = "";
  EXPECT_FALSE(SoundFileFits("no such sound.wav", reason, sizeof reason));
  EXPECT_EQ(std::string(reason), "Couldn't open no such sound.wav: No such file or directory");
}
