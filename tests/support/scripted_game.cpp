/*
 * Plays the scripted game tick by tick and turns each tick into three digests: the world's numbers
 * folded with FNV-1a, the screen's pixels, and the sound each channel started, read off a
 * CSoundProbe armed just before the tick. PlayScriptedGame sends the pilot's input, arms the
 * probe, runs the tick and only then takes the digests. ScriptedGameReport folds those per-tick
 * digests again, one Digest each for world, frame and sound, and starts all three afresh at the
 * end of every window.
 */
#include "tests/support/scripted_game.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "audio/sounds.h"
#include "bodies/asteroid.h"
#include "bodies/black_hole.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/particle_system.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "bodies/starfield.h"
#include "level/level.h"
#include "platform/random.h"
#include "render/draw.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"
#include "tests/support/headless_sdl.h"
#include "tests/support/scripted_pilot.h"
#include "tests/support/sound_probe.h"

namespace {

// FNV-1a, 64 bits: small, and any change of a single bit shows.
class Digest {
 public:
  // Folds the value in byte by byte, lowest first, as FNV-1a does: XOR the byte in, then multiply
  // by the 64-bit FNV prime, the product wrapping modulo 2^64.
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      m_hash ^= (value >> (8 * i)) & 0xFF;
      m_hash *= 0x100000001B3ull;
    }
  }
  // Hashes the float's bit pattern, not its value, so 0.0f and -0.0f give different digests and a
  // change in the last bit of the mantissa shows.
  void Add(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
  }
  // Goes through uint32_t first, so a negative int such as -1 is hashed as its 32-bit pattern
  // 0xFFFFFFFF rather than sign-extended to 64 bits.
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  std::uint64_t Value() const { return m_hash; }

 private:
  // The FNV-1a 64-bit offset basis; assigning a fresh Digest, as ScriptedGameReport does after
  // each window, starts from it again.
  std::uint64_t m_hash = 0xCBF29CE484222325ull;
};


// Which sound each channel started in a tick, as a number: the sound's place in the load order,
// -1 for none started, -2 for a channel that never played, 99 for a sound of no game file. The
// music channel is read as it stands.
std::uint64_t SoundsDigest(const CSoundProbe& probe) {
  // A sound's place in this list is the number it is hashed as, so the order must stay for digests
  // to match between runs.
  const Mix_Chunk* const sounds[] = {g_laserSound,        g_beepLowLeftSound,   g_beepHighLeftSound,
                                     g_beepLowRightSound, g_beepHighRightSound, g_boomSound,
                                     g_boom2Sound,        g_whooshSound,        g_musicSound};
  // A null chunk matches the first null entry of the list, if there is one, before falling through
  // to -2.
  auto number = [&](const Mix_Chunk* chunk) {
    for (int i = 0; i < 9; ++i) {
      if (chunk == sounds[i]) return i;
    }
    return chunk ? 99 : -2;
  };
  Digest digest;
  // The music channel is not among the probe's effect channels, so it is read from the mixer
  // directly rather than through Started.
  for (int channel = kChannelShots; channel <= kChannelBoom; ++channel) {
    if (channel == kChannelMusic) {
      digest.Add(number(Mix_GetChunk(channel)));
    } else {
      // Started gives nullptr while the marker still stands, hashed as -1; any other chunk counts,
      // even one that has already finished playing.
      const Mix_Chunk* started = probe.Started(channel);
      digest.Add(started ? number(started) : -1);
    }
  }
  return digest.Value();
}

// One multiplication a pixel: the frame is hashed in every tick, so it must be quick.
std::uint64_t FrameDigest() {
  // Same offset basis and prime as Digest, but the whole pixel is XORed in at once rather than
  // byte by byte, so this is not the value Digest would give for the same pixels.
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) hash = (hash ^ ScreenPixel(x, y)) * 0x100000001B3ull;
  }
  return hash;
}

bool GameHasEnded(CGameHarness& game) {
  return game.GameOver() || game.MissionComplete() ||
         game.State() == kStateEnding;
}

}  // namespace

// The order of the Adds is part of the digest: adding, removing or moving a field changes every
// value, so digests recorded before such a change no longer match.
std::uint64_t WorldDigest(CGameHarness& game) {
  Digest digest;
  digest.Add(game.State());
  digest.Add(g_score);
  digest.Add(g_levelMode);

  CPlayer& ship = game.Player();
  digest.Add(ship.GetX());
  digest.Add(ship.GetY());
  digest.Add(ship.GetVelX());
  digest.Add(ship.GetVelY());
  digest.Add(ship.GetHealth());
  digest.Add(ship.GetWeapon());
  digest.Add(ship.GetFreezeCooldown());
  digest.Add(ship.GetPlasmaCooldown());
  // Every shot slot is hashed, dead ones included, so a stale position left in a dead shot also
  // counts.
  for (int i = 0; i < CPlayer::kShotCount; ++i) {
    const CShot& shot = *ship.GetShot(i);
    digest.Add(shot.IsAlive());
    digest.Add(shot.GetX());
    digest.Add(shot.GetY());
    digest.Add(shot.GetVelX());
    digest.Add(shot.GetVelY());
    digest.Add(shot.GetLifetime());
  }
  digest.Add(game.MissionComplete());
  digest.Add(game.GameOver());
  digest.Add(game.TargetsDown());
  digest.Add(game.BeepTimer());
  digest.Add(game.ArrowBlink());
  for (int i = 0; i < kAsteroidCount; ++i) {
    const CAsteroid& rock = game.Asteroid(i);
    digest.Add(rock.GetX());
    digest.Add(rock.GetY());
    digest.Add(rock.GetVelX());
    digest.Add(rock.GetVelY());
    digest.Add(rock.GetHealth());
    digest.Add(rock.IsAlive());
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy& enemy = game.Enemy(i);
    digest.Add(enemy.GetX());
    digest.Add(enemy.GetY());
    digest.Add(enemy.GetVelX());
    digest.Add(enemy.GetVelY());
    digest.Add(enemy.GetHealth());
    digest.Add(enemy.IsAlive());
    digest.Add(enemy.GetFrozenTicks());
    digest.Add(enemy.IsHunting());
    for (int s = 0; s < CEnemy::kShotCount; ++s) {
      const CBlackHole& hole = enemy.GetShot(s);
      digest.Add(hole.IsActive());
      digest.Add(hole.GetX());
      digest.Add(hole.GetY());
      digest.Add(hole.GetVelX());
      digest.Add(hole.GetVelY());
      digest.Add(hole.GetLife());
    }
    const CParticleSystem& particles = enemy.GetParticles();
    for (int p = 0; p < CParticleSystem::kPoolSize; ++p) {
      const CParticleSystem::Particle& particle = particles.GetParticle(p);
      digest.Add(particle.inUse);
      // A free particle adds only its flag, so whatever values are left in a free slot do not move
      // the digest.
      if (!particle.inUse) continue;
      digest.Add(particle.x);
      digest.Add(particle.y);
      digest.Add(particle.velX);
      digest.Add(particle.velY);
      digest.Add(particle.colour);
      digest.Add(particle.counter);
    }
  }
  for (int i = 0; i < kTargetCount; ++i) {
    const COutpost& target = game.Target(i);
    digest.Add(target.GetX());
    digest.Add(target.GetY());
    digest.Add(target.GetHealth());
    digest.Add(target.IsAlive());
  }
  const CStarfield& stars = game.Stars();
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    digest.Add(stars.GetStar(i).x);
    digest.Add(stars.GetStar(i).y);
  }
  return digest.Value();
}

void PlayScriptedGame(int startState, int ticks,
                      const std::function<void(const TickDigests&)>& observe) {
  CScriptedPilot pilot(startState);
  CSoundProbe sounds;
  // Held through a pointer so an ended game can be destroyed and another built for the same start
  // state.
  auto game = std::make_unique<CGameHarness>(startState);
  for (int tick = 1; tick <= ticks; ++tick) {
    // Checked before the input, so the tick after an ending plays in a fresh game; the pilot and
    // its generator carry on across the restart, so the script does not begin again.
    if (GameHasEnded(*game)) {
      // The old harness is destroyed before the new one is made, so the two never exist at once.
      game.reset();
      game = std::make_unique<CGameHarness>(startState);
    }
    pilot.Play(*game, tick);
    // Armed after the input and right before the tick, so whatever Started reports afterwards
    // began between these two calls.
    sounds.Arm();
    game->Tick();
    observe(TickDigests{tick, WorldDigest(*game), FrameDigest(), SoundsDigest(sounds)});
  }
}

std::string ScriptedGameReport(int startState, int ticks, int window) {
  std::string report;
  Digest world, frame, sound;
  int first = 1;
  PlayScriptedGame(startState, ticks, [&](const TickDigests& digests) {
    world.Add(digests.world);
    frame.Add(digests.frame);
    sound.Add(digests.sounds);
    // A line is written at each multiple of window and at the last tick: ticks 10 with window 4
    // gives lines for ticks 1-4, 5-8 and 9-10.
    if (digests.tick % window != 0 && digests.tick != ticks) return;
    char line[160];
    std::snprintf(line, sizeof line, "state %d ticks %d-%d world %016llx frame %016llx sounds %016llx\n",
                  startState, first, digests.tick, static_cast<unsigned long long>(world.Value()),
                  static_cast<unsigned long long>(frame.Value()),
                  static_cast<unsigned long long>(sound.Value()));
    report += line;
    // The next line's range begins right after this one ends.
    first = digests.tick + 1;
    world = frame = sound = Digest();
  });
  char line[64];
  // Drawing this value itself moves the generator one step on.
  std::snprintf(line, sizeof line, "state %d next random %d\n", startState, platform::Rand());
  report += line;
  return report;
}
