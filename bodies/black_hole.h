#pragma once

class CAsteroid;
class CDraw;
class CPicture;
class CPlayer;

// An enemy's shot: a small black hole that flies straight at where the ship was, pulls the ship
// while it passes near, takes 100 health on a hit and chips asteroids. A 64 by 64 picture whose
// centre is the point that hits.
class CBlackHole {
 public:
  static constexpr int kSize = 64;
  static constexpr int kLifetime = 100;  // ticks of flight

  virtual ~CBlackHole() = default;

  void Init();
  // Starts the shot centred on an enemy whose top-left corner is (enemyX, enemyY).
  void Launch(int enemyX, int enemyY);
  // One tick of flight against the ship and the level's asteroids (entries 0 to 14).
  void Update(CAsteroid* const* asteroids);
  void Draw();

  bool IsActive() const { return m_active; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetVelX() const { return m_velX; }
  float GetVelY() const { return m_velY; }
  int GetLife() const { return m_life; }
  // Places the shot by hand (tests); the shot keeps flying from there.
  void Place(float x, float y, float velX, float velY, int life);

 private:
  void End();

  CPlayer* m_player = nullptr;
  const CPicture* m_image = nullptr;  // "blackhole.png", black is transparent
  float m_x = 0.0f;                   // world pixels, top-left corner
  float m_y = 0.0f;
  float m_velX = 0.0f;  // world pixels per tick
  float m_velY = 0.0f;
  CDraw* m_draw = nullptr;
  int m_life = kLifetime;  // ticks left; kLifetime while idle
  bool m_active = false;
};
