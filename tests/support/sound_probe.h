#pragma once

#include <SDL.h>

#include <atomic>
#include <string>

struct Mix_Chunk;

// Tells which sound a stretch of play started on a mixer channel, without racing the mixer: Arm
// gives the channel a silent marker sound and stops it at once, so afterwards a channel that holds
// another sound started it in between, whether that sound has already ended or still plays.
class CSoundProbe {
 public:
  CSoundProbe();
  ~CSoundProbe();
  CSoundProbe(const CSoundProbe&) = delete;
  CSoundProbe& operator=(const CSoundProbe&) = delete;

  // The three effect channels (0, 2 and 3); the music channel only when asked for by number, since
  // the level restarts the music whenever its channel is silent.
  void Arm();
  void Arm(int channel);
  // The sound started on `channel` since it was armed; nullptr when none was.
  const Mix_Chunk* Started(int channel) const;

  // Returns once the mixer has mixed `count` more buffers of sound, so a sound it was given before
  // has had its chance to play on or to end; false if it never did within half a minute.
  bool WaitForMixes(int count);

 private:
  static void CountMix(void* counter, Uint8* stream, int length);

  Uint8 m_silence[64] = {};
  Mix_Chunk* m_marker = nullptr;
  std::atomic<int> m_mixes{0};  // buffers mixed since WaitForMixes began counting
};

// The name of the game's sound file whose samples `sound` holds, as the mixer plays them:
// "nothing" for no sound, "a sound of no game file" for one that matches none of the nine files.
std::string SoundFileOf(const Mix_Chunk* sound);
