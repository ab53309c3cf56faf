#include "bodies/starfield.h"

#include <cmath>

#include "bodies/player.h"
#include "platform/random.h"
#include "render/draw.h"
#include "render/frame.h"

namespace {
constexpr int kDepthLevels = 16;
constexpr int kGreyStep = 15;  // grey level per step of depth: 240 at depth 1 down to 15 at 16
// The drift is the ship's velocity divided by depth / 4: a quarter of it for the farthest stars.
// Depths 1 to 3 would divide by zero; they are the nearest stars and drift at the full speed.
constexpr int kDepthsPerSpeedStep = 4;

// Moves a window coordinate by a drift and brings it back into 0..size-1 however far it went.
// A drift that is no number leaves the star where it is.
std::int32_t Drift(std::int32_t position, float drift, int size) {
  if (!std::isfinite(drift)) return position;
  // fmod keeps the moved coordinate within one window's size of 0, either side.
  const float moved = std::fmod(static_cast<float>(position) - drift, static_cast<float>(size));
  int result = static_cast<int>(moved);
  if (result < 0) result += size;
  return result;
}
}  // namespace

void CStarfield::Init() {
  m_player = CPlayer::Instance();
  m_draw = CDraw::Instance();
  for (Star& star : m_stars) {
    star.x = platform::Rand() % kFrameWidth;
    star.y = platform::Rand() % kFrameHeight;
    star.depth = 1 + platform::Rand() % kDepthLevels;
    const int grey = (kDepthLevels + 1 - star.depth) * kGreyStep;
    star.colour = (grey << 16) | (grey << 8) | grey;
  }
}

void CStarfield::Update() {
  const float vx = m_player->GetVelX();
  const float vy = m_player->GetVelY();
  for (Star& star : m_stars) {
    int quotient = star.depth / kDepthsPerSpeedStep;
    if (quotient < 1) quotient = 1;
    star.x = Drift(star.x, vx / static_cast<float>(quotient), kFrameWidth);
    star.y = Drift(star.y, vy / static_cast<float>(quotient), kFrameHeight);
  }
}

void CStarfield::Draw() {
  for (const Star& star : m_stars) {
    m_draw->PutPixel(star.x, star.y, static_cast<std::uint32_t>(star.colour));
  }
}
