#pragma once

#include "bodies/enemy_sighting.h"
#include "rules/point.h"

class CAsteroid;
class CDraw;
class CGameState;
class CInput;
class COutpost;
class CPicture;
class CShot;

// Weapons the ship can select.
enum Weapon {
  kFreezeGun = 0,
  kPlasmaGun = 1,
};

// The x of a shot-hit result when no enemy was hit.
constexpr int kNoEnemyHit = 12;

// The player's ship and its gun: float position and velocity in world pixels, health, the
// selected weapon with its two cool-downs, and a fixed pool of 100 shots so firing never
// allocates. The ship is always drawn in the middle of the window; the world moves under it.
class CPlayer {
 public:
  static constexpr int kShotCount = 100;
  static constexpr int kSize = 32;
  static constexpr int kFullHealth = 100;
  // Cool-downs in ticks: at set-up, and after each shot of that gun.
  static constexpr int kFreezeCooldown = 30;
  static constexpr int kPlasmaStartCooldown = 10;
  static constexpr int kPlasmaCooldown = 5;

  static CPlayer* Instance();
  // Releases the shots.
  virtual ~CPlayer();

  // Sets every field, the start position by the game state, and makes the shot pool. A second
  // call starts the ship afresh.
  void Init();
  // One tick: move, friction, the field's edges, the shots in flight, firing and cool-downs.
  // Returns the shot-hit result: x is the index of the enemy a shot struck in this tick (the
  // latest in pool order when several did), or kNoEnemyHit.
  Point Update(const EnemySighting* enemies, CAsteroid* const* asteroids, COutpost* const* targets);
  void Draw();
  // Launches the first shot not in flight from the ship; nothing when all are flying.
  void Fire();
  // Frees the shots and lets go of the ship's picture; Init makes them again.
  void Release();

  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  void SetX(float x) { m_x = x; }
  void SetY(float y) { m_y = y; }
  float GetVelX() const { return m_vx; }
  float GetVelY() const { return m_vy; }
  void SetVelX(float vx) { m_vx = vx; }
  void SetVelY(float vy) { m_vy = vy; }
  // Thrust and pulls act only while the component lies strictly between -10 and 10; there is no
  // clamp after the step, so a component can end a little beyond.
  void AddVelX(float d);
  void AddVelY(float d);
  int GetHealth() const { return m_health; }
  // Takes health only while some is left, so a lost ship's figure stays where it fell.
  void Damage(int amount);
  Weapon GetWeapon() const { return m_weapon; }
  int GetFreezeCooldown() const { return m_freezeCooldown; }
  int GetPlasmaCooldown() const { return m_plasmaCooldown; }
  CShot* GetShot(int index) const { return m_shots[index]; }

 private:
  static CPlayer* s_CPlayer;

  CGameState* m_gameState = nullptr;
  const CPicture* m_picture = nullptr;  // "player.png", black is transparent
  CInput* m_input = nullptr;
  float m_x = 0.0f;  // world pixels, top-left corner of the 32 by 32 ship
  float m_y = 0.0f;
  float m_vx = 0.0f;  // world pixels per tick
  float m_vy = 0.0f;
  CDraw* m_draw = nullptr;
  int m_health = kFullHealth;
  CShot* m_shots[kShotCount] = {};
  int m_freezeCooldown = 0;  // ticks until the freeze gun may fire again
  int m_plasmaCooldown = 0;  // ticks until the plasma gun may fire again
  Point m_hit{0, 0};
  Weapon m_weapon = kFreezeGun;
};
