#include "audio/sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/sound_file_check.h"
#include "platform/load_report.h"

Mix_Chunk* g_laserSound = nullptr;
Mix_Chunk* g_beepLowLeftSound = nullptr;
Mix_Chunk* g_beepHighLeftSound = nullptr;
Mix_Chunk* g_beepLowRightSound = nullptr;
Mix_Chunk* g_beepHighRightSound = nullptr;
Mix_Chunk* g_boomSound = nullptr;
Mix_Chunk* g_boom2Sound = nullptr;
Mix_Chunk* g_whooshSound = nullptr;
Mix_Chunk* g_musicSound = nullptr;

namespace {
// The game's own volume of every channel, of the mixer's 128; the player's volumes are percents of
// it.
constexpr int kGameVolume = 25;
constexpr int kFullPercent = 100;

bool s_musicOn = true;
int s_musicVolume = kGameVolume;    // of 128, the music's channel
int s_effectsVolume = kGameVolume;  // of 128, every other channel

// The mixer's volume for `percent` of the game's own, to the nearest step.
int VolumeOf(int percent) { return (kGameVolume * percent + kFullPercent / 2) / kFullPercent; }

void TurnChannelsDown() {
  Mix_Volume(-1, s_effectsVolume);
  Mix_Volume(kChannelMusic, s_musicVolume);
}

struct SoundFile {
  Mix_Chunk** handle;
  const char* name;
};

// In load order.
const SoundFile kSoundFiles[] = {
    {&g_laserSound, "laser.wav"},
    {&g_beepLowLeftSound, "bomb_beep_low_left.wav"},
    {&g_beepHighLeftSound, "bomb_beep_highleft.wav"},
    {&g_beepLowRightSound, "bomb_beep_low.wav"},
    {&g_beepHighRightSound, "bomb_beep_highright.wav"},
    {&g_boomSound, "boom.wav"},
    {&g_boom2Sound, "boom2.wav"},
    {&g_whooshSound, "whoosh.wav"},
    {&g_musicSound, "music.wav"},
};

// The sound in `name`, or nullptr after saying why it could not be loaded.
Mix_Chunk* LoadSound(const char* name) {
#ifdef __EMSCRIPTEN__
  // The browser's SDL numbers its RWops from 0, which reads as a failure here, and its mixer reads
  // a file by its name: the header is checked through the C library, and the mixer opens the file.
  char check[200];
  if (!SoundFileFits(name, check, sizeof check)) {
    platform::ReportLoadFailure(name, check);
    return nullptr;
  }
  Mix_Chunk* loaded = Mix_LoadWAV(name);
  if (!loaded) platform::ReportLoadFailure(name, Mix_GetError());
  return loaded;
#else
  SDL_RWops* stream = SDL_RWFromFile(name, "rb");
  if (!stream) {
    platform::ReportLoadFailure(name, SDL_GetError());
    return nullptr;
  }
  char reason[200];
  if (!SoundFileFits(stream, reason, sizeof reason)) {
    SDL_RWclose(stream);
    platform::ReportLoadFailure(name, reason);
    return nullptr;
  }
  // The mixer closes the stream itself (the 1), also when the file is no sound.
  Mix_Chunk* sound = Mix_LoadWAV_RW(stream, 1);
  if (!sound) platform::ReportLoadFailure(name, Mix_GetError());
  return sound;
#endif
}
}  // namespace

void PlaySound(int channel, Mix_Chunk* sound) {
  if (!sound) return;
#ifdef __EMSCRIPTEN__
  // A sound played on a busy channel cuts the one playing there, as the native mixer does; the
  // browser's mixer would leave the old one playing on beside it.
  Mix_HaltChannel(channel);
#endif
  Mix_PlayChannelTimed(channel, sound, 0, -1);
}

void KeepMusicPlaying() {
  if (Mix_Playing(kChannelMusic) != 0) return;
  if (g_musicSound && s_musicOn) Mix_PlayChannelTimed(kChannelMusic, g_musicSound, -1, -1);
  TurnChannelsDown();
}

void SetVolumes(int musicPercent, int effectsPercent) {
  s_musicVolume = VolumeOf(musicPercent);
  s_effectsVolume = VolumeOf(effectsPercent);
  TurnChannelsDown();
}

void SetMusicOn(bool on) {
  s_musicOn = on;
  if (!on) Mix_HaltChannel(kChannelMusic);
}

bool IsMusicOn() { return s_musicOn; }

void PauseSounds(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void PlayBombBeep(bool bombToTheLeft, bool bombLowerDown) {
  Mix_Chunk* beep = bombToTheLeft
                        ? (bombLowerDown ? g_beepHighLeftSound : g_beepLowLeftSound)
                        : (bombLowerDown ? g_beepHighRightSound : g_beepLowRightSound);
  PlaySound(kChannelShots, beep);
}

void LoadSounds() {
  FreeSounds();
  for (const SoundFile& file : kSoundFiles) *file.handle = LoadSound(file.name);
}

void FreeSounds() {
  for (const SoundFile& file : kSoundFiles) {
    if (*file.handle) Mix_FreeChunk(*file.handle);
    *file.handle = nullptr;
  }
}
