#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/gamestate.h"
#include "entities/asteroid.h"
#include "entities/enemy.h"
#include "entities/outpost.h"
#include "entities/starfield.h"
#include "level/level.h"
#include "player/player.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"
#include "tests/support/headless_sdl.h"

// The real level, built as a program start builds it, with every body that a case does not use
// parked at rest where it meets nothing: the asteroids in a row at y = 600 and the enemies in a
// row at y = 300, 150 apart and at x 1600 and beyond (inside both the ordinary and the escape
// fields, out of the hunting range of a ship at x 1000 or beyond 3600), and every star in the
// window's top-right pixel. Cases then place the bodies they use through their setters.
class LevelTest : public ::testing::Test {
 protected:
  // SDL, the sounds and the fonts, for what a case loads before it starts its game.
  void SetUp() override { StartHeadlessSdl(); }
  void TearDown() override { m_game.reset(); }

  // A fresh game in `state`. No tick has run yet: the first Tick or Frame runs one.
  CGameHarness& Start(int state, bool park = true) {
    m_game.reset();  // one harness at a time
    m_game = std::make_unique<CGameHarness>(state);
    if (park) ParkBodies();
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

  static float ParkedAsteroidX(int i) { return 1600.0f + 150.0f * static_cast<float>(i); }
  static constexpr float kParkedAsteroidY = 600.0f;
  static float ParkedEnemyX(int i) { return 1700.0f + 150.0f * static_cast<float>(i); }
  static constexpr float kParkedEnemyY = 300.0f;

  void ParkBodies() {
    for (int i = 0; i < kAsteroidCount; ++i) PlaceAsteroid(i, ParkedAsteroidX(i), kParkedAsteroidY);
    for (int i = 0; i < kEnemyCount; ++i) PlaceEnemy(i, ParkedEnemyX(i), kParkedEnemyY);
    for (int i = 0; i < CStarfield::kStarCount; ++i) {
      CStarfield::Star& star = Stars().GetStar(i);
      star.x = 639;
      star.y = 0;
    }
  }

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
