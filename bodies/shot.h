#pragma once

#include "bodies/enemy_sighting.h"
#include "rules/point.h"

class CAsteroid;
class CDraw;
class CGameState;
class CInput;
class COutpost;
class CPicture;
class CPlayer;

// One projectile of the ship's gun: a 32 by 32 box whose middle is its hit point, flying straight
// for at most 100 ticks. What a hit does, and the picture it is drawn with, follow the weapon
// selected at that moment, not the one it was fired with.
class CShot {
 public:
  static constexpr int kLifetime = 100;   // ticks of flight
  static constexpr float kSpeed = 25.0f;  // world pixels per tick, relative to the ship

  // Fetches the singletons it reads.
  CShot();
  virtual ~CShot() = default;

  void Init();
  // Starts a flight from world (x, y) towards the pointer, carrying the ship's velocity.
  void Launch(int x, int y);
  // One tick against the ten enemies as they were sighted this tick, the asteroids (entries 0 to
  // 14) and the targets (four outposts, then the bomb). Returns (i, 100) for a hit on enemy i,
  // otherwise (kNoEnemyHit, 0).
  Point Update(const EnemySighting* enemies, CAsteroid* const* asteroids, COutpost* const* targets);
  void Draw();

  bool IsAlive() const { return m_alive; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetVelX() const { return m_vx; }
  float GetVelY() const { return m_vy; }
  int GetLifetime() const { return m_lifetime; }

 private:
  void End();

  CGameState* m_gameState = nullptr;
  const CPicture* m_freezePicture = nullptr;  // "ice.png", black is transparent
  const CPicture* m_plasmaPicture = nullptr;  // "bullet.png", black is transparent
  float m_x = 0.0f;                           // world pixels, top-left corner
  float m_y = 0.0f;
  float m_vx = 0.0f;  // world pixels per tick
  float m_vy = 0.0f;
  CDraw* m_draw = nullptr;
  int m_lifetime = kLifetime;  // ticks of flight left; kLifetime while ready
  bool m_alive = false;
  CInput* m_input = nullptr;
  CPlayer* m_player = nullptr;
};
