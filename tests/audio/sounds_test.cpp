// Which sound file each event of play starts, and on which mixer channel. The laser and the bomb
// beeps share channel 0, the music has channel 1, the whoosh 2 and the boom 3: a sound put on
// another channel cuts off the one playing there, and a file loaded into the wrong handle plays the
// wrong sound. So sounds are told apart by their samples, as read from the files.
#include "audio/sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/level_fixture.h"
#include "tests/support/sound_probe.h"

namespace {

class SoundsTest : public LevelTest {
 protected:
  CSoundProbe probe;
};

// Each case plays from the start of the arcade mode, with the ship at rest at (1000, 1000), until
// the tick its event happens in; that tick starts the case's sound on its channel and nothing on
// the other effect channels.
TEST_F(SoundsTest, EachEventStartsItsFileOnItsChannel) {
  struct Case {
    const char* event;
    std::function<void()> setUp;
    int tick;            // the event's tick
    const char* shots;   // what channel 0 starts then
    const char* whoosh;  // channel 2
    const char* boom;    // channel 3
  };
  const Case cases[] = {
      {"the freeze gun fires", [this] { Game().Button(true, 400, 240); }, 31, "laser.wav",
       "nothing", "nothing"},
      {"the plasma gun fires",
       [this] {
         Game().Key(SDLK_2, true);
         Game().Button(true, 400, 240);
       },
       11, "laser.wav", "nothing", "nothing"},
      // Hunting from the first tick, it fires on the 91st and has not come near the ship by then.
      {"an enemy fires a black hole", [this] { PlaceEnemy(0, 1490.0f, 1000.0f); }, 91, "nothing",
       "whoosh.wav", "nothing"},
      // A shot is left where its first test hits an enemy that has taken one plasma hit already.
      {"an enemy is destroyed",
       [this] {
         Game().Key(SDLK_2, true);
         PlaceEnemy(0, 1590.0f, 990.0f);
         Enemy(0).Damage(50);
         PlaceShip(1584.0f, 984.0f);
         Ship().Fire();
         PlaceShip(1000.0f, 1000.0f);
       },
       1, "nothing", "nothing", "boom.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Start(kStateArcade);
    PlaceShip(1000.0f, 1000.0f);
    c.setUp();
    Game().Tick(c.tick - 1);
    probe.Arm();
    Game().Tick();
    EXPECT_EQ(SoundFileOf(probe.Started(kChannelShots)), c.shots);
    EXPECT_EQ(SoundFileOf(probe.Started(kChannelWhoosh)), c.whoosh);
    EXPECT_EQ(SoundFileOf(probe.Started(kChannelBoom)), c.boom);
  }
}

// The music starts on channel 1 in the first tick and loops without end: a music far shorter than
// one buffer of the mixer still plays after the mixer has mixed two.
TEST_F(SoundsTest, TheMusicLoopsOnItsOwnChannel) {
  Start(kStateMission2);
  probe.Arm(kChannelMusic);
  Game().Tick();
  EXPECT_EQ(SoundFileOf(probe.Started(kChannelMusic)), "music.wav");

  Uint8 silence[441 * 4] = {};  // a hundredth of a second, 16-bit stereo
  Mix_Chunk* const shortMusic = Mix_QuickLoad_RAW(silence, sizeof silence);
  Mix_Chunk* const music = g_musicSound;
  g_musicSound = shortMusic;
  probe.Arm(kChannelMusic);
  Game().Tick();
  g_musicSound = music;
  ASSERT_EQ(probe.Started(kChannelMusic), shortMusic);
  ASSERT_TRUE(probe.WaitForMixes(2));
  // Read while the mixer stands still, between two of its buffers.
  SDL_LockAudio();
  const int playing = Mix_Playing(kChannelMusic);
  SDL_UnlockAudio();
  Mix_HaltChannel(kChannelMusic);
  Mix_FreeChunk(shortMusic);
  EXPECT_NE(playing, 0);
}

// M turns the music off, and on again: it starts afresh with the next tick. The bomb's beeps, the
// only guide of Mission 2, play on while it is off. A pause holds every channel where it is and
// lets it go on after, the music still off if it was.
TEST_F(SoundsTest, TheMusicGoesOffAndOnWhileTheBeepsPlayOnAndAPauseHoldsEveryChannel) {
  auto press = [this](SDLKey key) {
    Game().Key(key, true);
    Game().Key(key, false);
  };
  Start(kStateMission2);
  Game().Tick();  // the first tick starts the music and beeps
  ASSERT_NE(Mix_Playing(kChannelMusic), 0);

  press(SDLK_m);
  probe.Arm();
  probe.Arm(kChannelMusic);
  Game().Tick(31);  // the next beep comes in the 31st tick after
  EXPECT_EQ(Mix_Playing(kChannelMusic), 0);
  EXPECT_EQ(SoundFileOf(probe.Started(kChannelMusic)), "nothing");
  EXPECT_EQ(SoundFileOf(probe.Started(kChannelShots)).rfind("bomb_beep", 0), 0u)
      << SoundFileOf(probe.Started(kChannelShots));

  press(SDLK_m);
  probe.Arm(kChannelMusic);
  Game().Tick();
  EXPECT_EQ(SoundFileOf(probe.Started(kChannelMusic)), "music.wav");

  press(SDLK_p);
  Game().Tick();
  EXPECT_EQ(Mix_Paused(kChannelMusic), 1);
  for (int channel = 0; channel < MIX_CHANNELS; ++channel) {
    EXPECT_TRUE(Mix_Playing(channel) == 0 || Mix_Paused(channel) == 1) << "channel " << channel;
  }
  press(SDLK_p);
  Game().Tick();
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_NE(Mix_Playing(kChannelMusic), 0);

  press(SDLK_m);
  Game().Tick();
  press(SDLK_p);
  Game().Tick();
  press(SDLK_p);
  Game().Tick();
  EXPECT_EQ(Mix_Playing(kChannelMusic), 0) << "still off after a pause";
}

}  // namespace
