#pragma once

class CDraw;
class CPicture;
class CPlayer;

// A fixed mission target: one of the four outposts of Mission 1 (kind 0, worn down only by the
// plasma gun) or the hidden bomb of Mission 2 (kind 1, only by the freeze gun). Shots see a 256 by
// 256 box from its position, and its 256 by 256 picture is drawn over that box.
class COutpost {
 public:
  static constexpr int kSize = 256;
  static constexpr int kKindOutpost = 0;
  static constexpr int kKindBomb = 1;

  virtual ~COutpost() = default;

  void Init(int kind);
  // Marks the target destroyed once its health is used up; it stays hittable until then.
  void Update();
  void Draw();
  // No test: health may go below zero.
  void Damage(int amount) { m_health -= amount; }

  int GetKind() const { return m_kind; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  bool IsAlive() const { return m_alive; }
  int GetHealth() const { return m_health; }

 private:
  const CPicture* m_image = nullptr;      // "outpost.png", black is transparent
  const CPicture* m_bombImage = nullptr;  // "bomb.png", black is transparent
  float m_x = 0.0f;                       // world pixels
  float m_y = 0.0f;
  CDraw* m_draw = nullptr;
  int m_health = 0;
  CPlayer* m_player = nullptr;
  bool m_alive = false;
  int m_kind = kKindOutpost;
};
