#pragma once

struct Mix_Chunk;

// The nine sounds, loaded once at start-up and kept for the whole run. A file that cannot be
// loaded is reported and leaves its handle empty and that sound silent.
extern Mix_Chunk* g_laserSound;          // either gun fires; channel 0
extern Mix_Chunk* g_beepLowLeftSound;    // bomb to the left, not lower down; channel 0
extern Mix_Chunk* g_beepHighLeftSound;   // bomb to the left and lower down; channel 0
extern Mix_Chunk* g_beepLowRightSound;   // bomb to the right, not lower down; channel 0
extern Mix_Chunk* g_beepHighRightSound;  // bomb to the right and lower down; channel 0
extern Mix_Chunk* g_boomSound;           // an enemy explodes; channel 3
extern Mix_Chunk* g_boom2Sound;          // loaded but never played
extern Mix_Chunk* g_whooshSound;         // an enemy fires a black hole; channel 2
extern Mix_Chunk* g_musicSound;          // the endless music; channel 1

// Each sound plays on a fixed mixer channel, so a new sound on a channel cuts off the old one.
enum SoundChannel {
  kChannelShots = 0,  // the laser and the bomb beeps
  kChannelMusic = 1,
  kChannelWhoosh = 2,
  kChannelBoom = 3,
};

// Once a tick: starts the music looping again on its channel whenever it has stopped (also
// before the first time) and the player has not turned it off, and then turns every channel
// down to its volume, so the effects never play at full volume, whether the music is there or
// not.
void KeepMusicPlaying();

// The music's volume and the effects' (the shots, the explosions and the bomb's beeps), each in
// percent of the game's own volume, from 0 to 100; 100 each until set. Once the mixer is open;
// they take effect at once.
void SetVolumes(int musicPercent, int effectsPercent);

// The music on or off for the rest of the run; the effects and the bomb's beeps play on either
// way. Off, the music stops at once; on again, it starts afresh with the next tick.
void SetMusicOn(bool on);
bool IsMusicOn();

// Every channel held where it is while the game is paused, and going on again after.
void PauseSounds(bool paused);

// The bomb finder's beep on the shots' channel: from the left or right ear as the bomb lies left
// of the ship or not, high when it lies lower down the field than the ship, low otherwise.
void PlayBombBeep(bool bombToTheLeft, bool bombLowerDown);

// Plays a sound once on its channel; an empty handle plays nothing.
void PlaySound(int channel, Mix_Chunk* sound);

void LoadSounds();
void FreeSounds();
