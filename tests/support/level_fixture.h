#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/starfield.h"
#include "level/level.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"
#include "tests/support/headless_sdl.h"

// The real level, built as a program start builds it, with every body parked where it meets
// nothing (CGameHarness::ParkBodies) unless a case asks otherwise. Cases then place the bodies
// they use through their setters.
class LevelTest : public ::testing::Test {
 protected:
  // SDL, the sounds and the fonts, for what a case loads before it starts its game.
  void SetUp() override { StartHeadlessSdl(); }
  void TearDown() override { m_game.reset(); }

  // A fresh game in `state`. No tick has run yet: the first Tick or Frame runs one.
  CGameHarness& Start(int state, bool park = true) {
    m_game.reset();  // one harness at a time
    m_game = std::make_unique<CGameHarness>(state);
    if (park) m_game->ParkBodies();
    return *m_game;
  }

  CGameHarness& Game() { return *m_game; }
  CLevel& Level() { return m_game->Level(); }
  CPlayer& Ship() { return m_game->Player(); }
  CAsteroid& Asteroid(int i) { return m_game->Asteroid(i); }
  CEnemy& Enemy(int i) { return m_game->Enemy(i); }
  COutpost& Target(int i) { return m_game->Target(i); }
  CStarfield& Stars() { return m_game->Stars(); }
  bool GameOver() { return m_game->GameOver(); }
  bool MissionComplete() { return m_game->MissionComplete(); }
  int TargetsDown() { return m_game->TargetsDown(); }
  int BeepTimer() { return m_game->BeepTimer(); }
  int ArrowBlink() { return m_game->ArrowBlink(); }

  static float ParkedAsteroidX(int i) { return CGameHarness::ParkedAsteroidX(i); }
  static constexpr float kParkedAsteroidY = CGameHarness::kParkedAsteroidY;
  static float ParkedEnemyX(int i) { return CGameHarness::ParkedEnemyX(i); }
  static constexpr float kParkedEnemyY = CGameHarness::kParkedEnemyY;

  void PlaceShip(float x, float y, float velX = 0.0f, float velY = 0.0f) {
    Ship().SetX(x);
    Ship().SetY(y);
    Ship().SetVelX(velX);
    Ship().SetVelY(velY);
  }
  template <typename Body>
  static void Place(Body& body, float x, float y, float velX, float velY) {
    body.SetX(x);
    body.SetY(y);
    body.SetVelX(velX);
    body.SetVelY(velY);
  }
  void PlaceAsteroid(int i, float x, float y, float velX = 0.0f, float velY = 0.0f) {
    Place(Asteroid(i), x, y, velX, velY);
  }
  void PlaceEnemy(int i, float x, float y, float velX = 0.0f, float velY = 0.0f) {
    Place(Enemy(i), x, y, velX, velY);
  }

  // Destroys target i (an outpost, or the bomb at kBombIndex); the level notices in its next tick.
  void WearDown(int i) { Target(i).Damage(Target(i).GetHealth()); }

 private:
  std::unique_ptr<CGameHarness> m_game;
};
