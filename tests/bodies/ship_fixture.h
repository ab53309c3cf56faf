#pragma once

#include <gtest/gtest.h>

#include "bodies/asteroid.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "controls/input.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/point.h"
#include "rules/score.h"
#include "tests/support/headless_sdl.h"

// World pixels far outside every field, where nothing these tests fly comes near.
constexpr int kFarAway = -50000;

// The ship on its own with the tables the level hands to its update: fifteen asteroids parked far
// away and at rest, the four outposts and the bomb where their set-up put them, and ten enemy
// positions far away. Starts in arcade mode, where shots test no targets.
class ShipTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(kStateArcade); }

  // A fresh program state, ship and field in the given game state.
  void Start(int state) {
    StartHeadlessSdl();
    ResetGameGlobals(state);
    ship = CPlayer::Instance();
    input = CInput::Instance();
    ship->Init();
    for (int i = 0; i < kAsteroidCount; ++i) {
      m_asteroidStore[i].Init();
      Place(i, kFarAway, kFarAway);
      asteroids[i] = &m_asteroidStore[i];
    }
    for (int i = 0; i < kOutpostCount; ++i) {
      m_targetStore[i].Init(COutpost::kKindOutpost);
      targets[i] = &m_targetStore[i];
    }
    m_targetStore[kBombIndex].Init(COutpost::kKindBomb);
    targets[kBombIndex] = &m_targetStore[kBombIndex];
    for (int i = 0; i < kEnemyCount; ++i) Sight(i, kFarAway, kFarAway);
  }

  // Enemy i as the level reports it to the ship: at world (x, y), alive or destroyed for good.
  void Sight(int i, int x, int y, bool alive = true) {
    enemies[i] = EnemySighting{Point{x, y}, alive};
  }

  // Puts asteroid i at rest at world (x, y).
  void Place(int i, int x, int y) {
    m_asteroidStore[i].SetX(static_cast<float>(x));
    m_asteroidStore[i].SetY(static_cast<float>(y));
    m_asteroidStore[i].SetVelX(0.0f);
    m_asteroidStore[i].SetVelY(0.0f);
  }

  // One tick of the ship, as the level runs it.
  Point Step() { return ship->Update(enemies, asteroids, targets); }

  // Selects a gun the way the player does, with its key held for one tick.
  void SelectWeapon(int weapon) {
    input->SetKey1(weapon == kFreezeGun);
    input->SetKey2(weapon == kPlasmaGun);
    Step();
    input->SetKey1(false);
    input->SetKey2(false);
    ASSERT_EQ(ship->GetWeapon(), weapon);
  }

  // Shots of the pool launched in the latest tick: in flight with their lifetime untouched.
  int ShotsJustLaunched() const {
    int count = 0;
    for (int i = 0; i < CPlayer::kShotCount; ++i) {
      const CShot* shot = ship->GetShot(i);
      count += shot->IsAlive() && shot->GetLifetime() == CShot::kLifetime;
    }
    return count;
  }

  int ShotsInFlight() const {
    int count = 0;
    for (int i = 0; i < CPlayer::kShotCount; ++i) count += ship->GetShot(i)->IsAlive();
    return count;
  }

  CPlayer* ship = nullptr;
  CInput* input = nullptr;
  EnemySighting enemies[kEnemyCount] = {};
  CAsteroid* asteroids[kAsteroidCount] = {};
  COutpost* targets[kTargetCount] = {};

 private:
  CAsteroid m_asteroidStore[kAsteroidCount];
  COutpost m_targetStore[kTargetCount];
};
