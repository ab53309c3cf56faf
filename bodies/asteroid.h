#pragma once

class CDraw;
class CPicture;
class CPlayer;

// One of the rocks that drift through the field: a 96 by 96 box at a whole-pixel position, moved
// by float velocities. It is never removed: once its health falls below zero it comes back at once
// somewhere else with fresh health and 5 points for the score.
class CAsteroid {
 public:
  static constexpr int kSize = 96;

  virtual ~CAsteroid() = default;

  void Init();
  void Update();
  void Draw();

  float GetX() const { return static_cast<float>(m_x); }
  float GetY() const { return static_cast<float>(m_y); }
  // Positions are whole pixels: a set value is cut towards zero.
  void SetX(float x) { m_x = static_cast<int>(x); }
  void SetY(float y) { m_y = static_cast<int>(y); }
  float GetVelX() const { return m_velX; }
  float GetVelY() const { return m_velY; }
  void SetVelX(float velX) { m_velX = velX; }
  void SetVelY(float velY) { m_velY = velY; }
  bool IsAlive() const { return m_alive; }
  int GetHealth() const { return m_health; }
  // No test and no other effect: the next Update respawns an asteroid whose health is below zero.
  void Damage(int amount) { m_health -= amount; }

 private:
  const CPicture* m_image = nullptr;  // "asteroid8.png", white is transparent
  int m_x = 0;                        // world pixels, top-left corner
  int m_y = 0;
  float m_velX = 0.0f;  // world pixels per tick
  float m_velY = 0.0f;
  CDraw* m_draw = nullptr;
  int m_health = 0;  // 150 at first, 100 after each respawn; may go negative
  CPlayer* m_player = nullptr;
  bool m_alive = false;
};
