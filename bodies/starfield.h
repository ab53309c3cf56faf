#pragma once

#include <cstdint>

class CDraw;
class CPlayer;

// The moving background: grey single-pixel stars in window coordinates that drift against the
// ship's motion, nearer stars brighter and faster, and wrap round the window's edges. They are
// not part of the world and never meet anything.
class CStarfield {
 public:
  static constexpr int kStarCount = 128;

  struct Star {
    std::int32_t x;       // window column, 0..639
    std::int32_t y;       // window row, 0..479
    std::int32_t depth;   // 1 (near) to 16 (far)
    std::int32_t colour;  // grey 0xGGGGGG, brighter when nearer
  };

  virtual ~CStarfield() = default;

  void Init();
  // One tick of drift by the ship's velocity.
  void Update();
  void Draw();

  const Star& GetStar(int index) const { return m_stars[index]; }
  Star& GetStar(int index) { return m_stars[index]; }

 private:
  CDraw* m_draw = nullptr;
  Star m_stars[kStarCount] = {};
  CPlayer* m_player = nullptr;
};
