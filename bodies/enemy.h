#pragma once

#include "bodies/black_hole.h"
#include "bodies/particle_system.h"
#include "rules/point.h"

class CAsteroid;
class CDraw;
class CGameState;
class CPicture;
class CPlayer;

// An enemy ship, a 32 by 32 box at a whole-pixel position. It drifts until the ship comes within
// 500 pixels on both axes, then hunts it and fires a black hole every 91 ticks of hunting. Two
// plasma hits destroy it with 20 points and an explosion; the freeze gun stops it for 200 ticks.
// It owns its black holes and its explosion's particles.
class CEnemy {
 public:
  static constexpr int kSize = 32;
  static constexpr int kShotCount = 20;
  // Ticks of hunting counted down after each shot: an enemy fires every 91 ticks of hunting.
  static constexpr int kTicksBetweenShots = 90;
  static constexpr int kFreezeTicks = 200;
  static constexpr int kFullHealth = 100;

  virtual ~CEnemy() = default;

  void Init();
  // One tick against the level's asteroids (entries 0 to 14); returns the enemy's position.
  Point Update(CAsteroid* const* asteroids);
  void Draw();
  // Launches a black hole from the first idle slot; nothing when all are in flight.
  void Fire();
  // Takes health and, at 0 or below, destroys the enemy. Its callers decide whom to damage: a
  // dead enemy is not protected.
  void Damage(int amount);
  void Freeze() { m_frozenTicks = kFreezeTicks; }

  bool IsAlive() const { return m_alive; }
  float GetX() const { return static_cast<float>(m_x); }
  float GetY() const { return static_cast<float>(m_y); }
  // Positions are whole pixels: a set value is cut towards zero.
  void SetX(float x) { m_x = static_cast<int>(x); }
  void SetY(float y) { m_y = static_cast<int>(y); }
  float GetVelX() const { return m_velX; }
  float GetVelY() const { return m_velY; }
  void SetVelX(float velX) { m_velX = velX; }
  void SetVelY(float velY) { m_velY = velY; }

  int GetHealth() const { return m_health; }
  int GetFrozenTicks() const { return m_frozenTicks; }
  bool IsHunting() const { return m_hunting; }
  CBlackHole& GetShot(int index) { return m_shots[index]; }
  CParticleSystem& GetParticles() { return m_particles; }

 private:
  CParticleSystem m_particles;
  const CPicture* m_image = nullptr;  // "enemy.png", black is transparent
  int m_x = 0;                        // world pixels, top-left corner
  int m_y = 0;
  float m_velX = 0.0f;  // world pixels per tick
  float m_velY = 0.0f;
  CDraw* m_draw = nullptr;
  int m_health = kFullHealth;
  CPlayer* m_player = nullptr;
  CBlackHole m_shots[kShotCount];
  int m_fireCountdown = kTicksBetweenShots;  // ticks of hunting until the next shot
  bool m_hunting = false;  // the ship was inside the detection square at the last test
  bool m_alive = false;
  int m_frozenTicks = 0;
  CGameState* m_gameState = nullptr;
};
