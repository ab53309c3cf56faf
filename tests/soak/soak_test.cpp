// The whole game run for a long time under random input: every body must stay a finite number,
// no enemy may have more black holes in flight or particles burning than its rhythm and its
// explosions allow, every star must stay inside the window and the game state a valid one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "bodies/asteroid.h"
#include "bodies/black_hole.h"
#include "bodies/enemy.h"
#include "bodies/particle_system.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "bodies/starfield.h"
#include "level/level.h"
#include "render/draw.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"

namespace {

// Each tick is a whole frame, drawn as well: about 40 s of processor time for one start state,
// with or without the sanitizers, most of it in SDL's blits and text rendering.
constexpr int kSoakTicks = 100000;
// The input's own generator, apart from the game's, so each start state replays the same run.
constexpr unsigned kInputSeed = 1729;

const SDLKey kKeys[] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_1, SDLK_2};

// An enemy fires once every 91 ticks of hunting and its black holes fly for 100 ticks at most.
constexpr int kMostBlackHolesInFlight = 2;
// The life of an explosion's particles, in ticks.
constexpr int kExplosionTicks = 15;

// Collects the first thing found wrong in a tick; the checks cost nothing while all is well.
class Checker {
 public:
  const std::string& Error() const { return m_error; }

  void Finite(float value, const char* what, int index = -1) {
    if (std::isfinite(value) || !m_error.empty()) return;
    std::ostringstream text;
    text << what << Numbered(index) << " is " << value;
    m_error = text.str();
  }

  void Check(bool holds, const char* what, int index = -1, long value = 0) {
    if (holds || !m_error.empty()) return;
    std::ostringstream text;
    text << what << Numbered(index) << " (" << value << ")";
    m_error = text.str();
  }

 private:
  static std::string Numbered(int index) {
    return index >= 0 ? " " + std::to_string(index) : std::string();
  }

  std::string m_error;
};

// What one run went through, to show that the random input exercised the game.
struct Totals {
  int games = 1;
  long shotTicks = 0;       // ship's shots in flight, summed over ticks
  long blackHoleTicks = 0;  // black holes in flight, summed over ticks
  long particleTicks = 0;   // live particles, summed over ticks
  int bestScore = 0;
};

bool ValidState(int startState, int state) {
  // Only the escape mission moves on, to the ending, which the soak takes as the end of a game.
  return state == startState || (startState == kStateEscape && state == kStateEnding);
}

std::string CheckWorld(CGameHarness& game, int startState, Totals& totals) {
  Checker check;
  CPlayer& ship = game.Player();
  check.Finite(ship.GetX(), "ship x");
  check.Finite(ship.GetY(), "ship y");
  check.Finite(ship.GetVelX(), "ship velocity x");
  check.Finite(ship.GetVelY(), "ship velocity y");
  for (int i = 0; i < CPlayer::kShotCount; ++i) {
    const CShot* shot = ship.GetShot(i);
    if (!shot->IsAlive()) continue;
    ++totals.shotTicks;
    check.Finite(shot->GetX(), "ship shot x", i);
    check.Finite(shot->GetY(), "ship shot y", i);
    check.Finite(shot->GetVelX(), "ship shot velocity x", i);
    check.Finite(shot->GetVelY(), "ship shot velocity y", i);
  }
  for (int i = 0; i < kAsteroidCount; ++i) {
    const CAsteroid& rock = game.Asteroid(i);
    check.Finite(rock.GetX(), "asteroid x", i);
    check.Finite(rock.GetY(), "asteroid y", i);
    check.Finite(rock.GetVelX(), "asteroid velocity x", i);
    check.Finite(rock.GetVelY(), "asteroid velocity y", i);
  }

  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy& enemy = game.Enemy(i);
    check.Finite(enemy.GetX(), "enemy x", i);
    check.Finite(enemy.GetY(), "enemy y", i);
    check.Finite(enemy.GetVelX(), "enemy velocity x", i);
    check.Finite(enemy.GetVelY(), "enemy velocity y", i);
    int flying = 0;
    for (int s = 0; s < CEnemy::kShotCount; ++s) {
      const CBlackHole& hole = enemy.GetShot(s);
      if (!hole.IsActive()) {
        check.Check(hole.GetLife() == CBlackHole::kLifetime, "idle black hole's life", s,
                    hole.GetLife());
        continue;
      }
      ++flying;
      check.Check(hole.GetLife() > 0 && hole.GetLife() < CBlackHole::kLifetime,
                  "black hole's life in flight", s, hole.GetLife());
      check.Finite(hole.GetX(), "black hole x", s);
      check.Finite(hole.GetY(), "black hole y", s);
      check.Finite(hole.GetVelX(), "black hole velocity x", s);
      check.Finite(hole.GetVelY(), "black hole velocity y", s);
    }
    // One shot every 91 ticks of hunting, each flying at most 100 ticks.
    check.Check(flying <= kMostBlackHolesInFlight, "black holes in flight of enemy", i, flying);
    totals.blackHoleTicks += flying;

    const CParticleSystem& particles = enemy.GetParticles();
    int live = 0;
    for (int p = 0; p < CParticleSystem::kPoolSize; ++p) {
      const CParticleSystem::Particle& particle = particles.GetParticle(p);
      if (!particle.inUse) continue;
      ++live;
      check.Finite(particle.x, "particle x", p);
      check.Finite(particle.y, "particle y", p);
      check.Finite(particle.velX, "particle velocity x", p);
      check.Finite(particle.velY, "particle velocity y", p);
      check.Check(particle.colour >= particle.colourLow && particle.colour <= particle.colourHigh,
                  "particle colour outside its range", p, particle.colour);
      // Only explosions burn here, and an explosion particle is freed by its 15th update.
      check.Check(particle.mode == CParticleSystem::kModeFlicker &&
                      particle.counter < kExplosionTicks,
                  "particle that should have burnt out", p, particle.counter);
    }
    totals.particleTicks += live;
  }

  const CStarfield& stars = game.Stars();
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    const CStarfield::Star& star = stars.GetStar(i);
    check.Check(star.x >= 0 && star.x < kFrameWidth, "star x outside the window", i, star.x);
    check.Check(star.y >= 0 && star.y < kFrameHeight, "star y outside the window", i, star.y);
  }

  check.Check(ValidState(startState, game.State()), "game state", -1, game.State());
  if (g_score > totals.bestScore) totals.bestScore = g_score;
  return check.Error();
}

// Random levels of the steering and weapon keys that change now and then, the pointer moved
// about the window and a little beyond its edges, and the button pressed and let go.
class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : m_random(seed) {}

  void Play(CGameHarness& game) {
    if (Chance(15)) game.Key(kKeys[Below(6)], Chance(2));
    if (Chance(8)) {
      m_pointerX = Between(-16, kFrameWidth + 16);
      m_pointerY = Between(-16, kFrameHeight + 16);
      game.MovePointer(m_pointerX, m_pointerY);
    }
    if (Chance(40)) game.Button(Chance(2), m_pointerX, m_pointerY);
  }

 private:
  bool Chance(int oneIn) { return Below(oneIn) == 0; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  std::mt19937 m_random;
  int m_pointerX = kFrameWidth / 2;
  int m_pointerY = kFrameHeight / 2;
};

void Soak(int startState) {
  const auto started = std::chrono::steady_clock::now();
  RandomPlayer player(kInputSeed + static_cast<unsigned>(startState));
  Totals totals;
  auto game = std::make_unique<CGameHarness>(startState);
  for (int tick = 1; tick <= kSoakTicks; ++tick) {
    // A lost or won game stands still for good: go on in a fresh one.
    if (game->GameOver() || game->MissionComplete() ||
        game->State() == kStateEnding) {
      game.reset();
      game = std::make_unique<CGameHarness>(startState);
      ++totals.games;
    }
    player.Play(*game);
    game->Tick();
    const std::string error = CheckWorld(*game, startState, totals);
    if (!error.empty()) {
      ADD_FAILURE() << "tick " << tick << " (game " << totals.games << "): " << error;
      return;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("state %d: %d ticks in %d games, %.1f s; shots %ld, black holes %ld, particles %ld "
              "(summed over ticks), best score %d\n",
              startState, kSoakTicks, totals.games, seconds, totals.shotTicks,
              totals.blackHoleTicks, totals.particleTicks, totals.bestScore);
  // The random input must have exercised the game: shots, black holes and explosions.
  EXPECT_GT(totals.shotTicks, 0);
  EXPECT_GT(totals.blackHoleTicks, 0);
  EXPECT_GT(totals.particleTicks, 0);
}

TEST(Soak, Mission1) { Soak(kStateMission1); }
TEST(Soak, Mission2) { Soak(kStateMission2); }
TEST(Soak, EscapeMission) { Soak(kStateEscape); }
TEST(Soak, ArcadeMode) { Soak(kStateArcade); }

}  // namespace
