/*
 * Marks channels with a silent chunk so that whatever replaced the marker tells which sound was
 * started, counts mixed buffers through a post-mix hook, and names a chunk by comparing its
 * samples with the game's sound files. The mixer must be open before the marker is made, and the
 * destructor halts every channel still holding the marker before freeing it.
 */
#include "tests/support/sound_probe.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "audio/sounds.h"
#include "tests/support/headless_sdl.h"

namespace {
const int kEffectChannels[] = {kChannelShots, kChannelWhoosh, kChannelBoom};

// How long the mixer may take to mix a few buffers on a machine under any load.
constexpr auto kMixerPatience = std::chrono::seconds(30);

// The game's sound files, each loaded once as the mixer holds it, to tell a sound by its samples.
struct SoundFile {
  const char* name;
  Mix_Chunk* sound;
};
SoundFile s_soundFiles[] = {
    {"laser.wav", nullptr},         {"bomb_beep_low_left.wav", nullptr},
    {"bomb_beep_highleft.wav", nullptr}, {"bomb_beep_low.wav", nullptr},
    {"bomb_beep_highright.wav", nullptr}, {"boom.wav", nullptr},
    {"boom2.wav", nullptr},         {"whoosh.wav", nullptr},
    {"music.wav", nullptr},
};

bool SameSamples(const Mix_Chunk* a, const Mix_Chunk* b) {
  // Lengths are compared first, so memcmp never reads past the shorter buffer.
  return a->alen == b->alen && std::memcmp(a->abuf, b->abuf, a->alen) == 0;
}
}  // namespace

CSoundProbe::CSoundProbe() {
  StartHeadlessSdl();  // the marker needs the open mixer
  // As a quick-load chunk the marker plays straight from m_silence, whose 64 zero bytes are
  // silence.
  m_marker = Mix_QuickLoad_RAW(m_silence, sizeof m_silence);
}

CSoundProbe::~CSoundProbe() {
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_GetChunk(channel) == m_marker) Mix_HaltChannel(channel);
  }
  Mix_FreeChunk(m_marker);
}

void CSoundProbe::Arm() {
  for (int channel : kEffectChannels) Arm(channel);
}

void CSoundProbe::Arm(int channel) {
  // Played without loops and halted at once: after the halt the channel still names the marker,
  // which is what Started reads.
  Mix_PlayChannelTimed(channel, m_marker, 0, -1);
  Mix_HaltChannel(channel);
}

const Mix_Chunk* CSoundProbe::Started(int channel) const {
  const Mix_Chunk* sound = Mix_GetChunk(channel);
  return sound == m_marker ? nullptr : sound;
}

void CSoundProbe::CountMix(void* counter, Uint8*, int) {
  ++*static_cast<std::atomic<int>*>(counter);
}

bool CSoundProbe::WaitForMixes(int count) {
  m_mixes = 0;
  // The hook runs on the mixer's thread, hence the atomic counter; it is taken off again before
  // returning, whether the count was reached or the deadline passed.
  Mix_SetPostMix(CountMix, &m_mixes);
  const auto deadline = std::chrono::steady_clock::now() + kMixerPatience;
  while (m_mixes < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Mix_SetPostMix(nullptr, nullptr);
  return m_mixes >= count;
}

std::string SoundFileOf(const Mix_Chunk* sound) {
  if (!sound) return "nothing";
  for (SoundFile& file : s_soundFiles) {
    // A file is loaded on first need and kept; one that fails to load is tried again on each later
    // call.
    if (!file.sound) file.sound = Mix_LoadWAV(file.name);
    if (file.sound && SameSamples(sound, file.sound)) return file.name;
  }
  return "a sound of no game file";
}
