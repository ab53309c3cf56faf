#include "bodies/black_hole.h"

#include <cmath>

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/player.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/cast.h"
#include "rules/field.h"

namespace {
constexpr float kSpeed = 12.0f;  // world pixels per tick
constexpr int kHalf = CBlackHole::kSize / 2;
constexpr int kShipSize = CPlayer::kSize;
// A launch places the 64-pixel shot centred on a 32-pixel enemy.
constexpr int kLaunchOffset = (CBlackHole::kSize - CEnemy::kSize) / 2;
constexpr int kShipDamage = 100;
constexpr int kAsteroidDamage = 1;
// The pull works while the centre is within this many pixels of the ship's box, with the same
// strength everywhere in that zone (world pixels per tick per tick).
constexpr int kPullReach = 200;
constexpr float kPullStrength = 0.75f;
}  // namespace

void CBlackHole::Init() {
  m_life = kLifetime;
  m_player = CPlayer::Instance();
  m_x = 0.0f;
  m_y = 0.0f;
  m_image = KeyedPicture("blackhole.png", kBlackKey);
  m_draw = CDraw::Instance();
  m_active = false;
}

void CBlackHole::Launch(int enemyX, int enemyY) {
  m_x = static_cast<float>(enemyX - kLaunchOffset);
  m_y = static_cast<float>(enemyY - kLaunchOffset);
  m_active = true;
  const float dx = m_player->GetX() - m_x;
  const float dy = m_player->GetY() - m_y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // A shot launched exactly at the ship's corner has no direction; it stays where it is and
  // hits or expires there.
  m_velX = d > 0.0f ? dx / d * kSpeed : 0.0f;
  m_velY = d > 0.0f ? dy / d * kSpeed : 0.0f;
}

void CBlackHole::End() {
  m_life = kLifetime;
  m_active = false;
}

void CBlackHole::Place(float x, float y, float velX, float velY, int life) {
  m_x = x;
  m_y = y;
  m_velX = velX;
  m_velY = velY;
  m_life = life;
  m_active = true;
}

void CBlackHole::Update(CAsteroid* const* asteroids) {
  // Every step runs, also when an earlier one has ended the flight: a shot that expires or hits
  // still pulls and still chips asteroids in that tick.
  m_x += m_velX;
  m_y += m_velY;
  if (--m_life == 0) End();

  const float cx = m_x + kHalf;
  const float cy = m_y + kHalf;
  const float px = m_player->GetX();
  const float py = m_player->GetY();

  if (InsideBox(cx, cy, px, py, kShipSize)) {
    End();
    m_player->Damage(kShipDamage);
  }

  // Each bound is one sum: the far edge is the ship's position plus 232, rounded once.
  constexpr float kPullFarEdge = kShipSize + kPullReach;
  if (px - kPullReach < cx && cx < px + kPullFarEdge && py - kPullReach < cy &&
      cy < py + kPullFarEdge) {
    const float dx = m_x - px;
    const float dy = m_y - py;
    const float d = std::sqrt(dx * dx + dy * dy);
    // On the ship's very corner the pull has no direction and does nothing.
    if (d > 0.0f) {
      m_player->AddVelX(dx / d * kPullStrength);
      m_player->AddVelY(dy / d * kPullStrength);
    }
  }

  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid* asteroid = asteroids[i];
    if (InsideBox(cx, cy, asteroid->GetX(), asteroid->GetY(), CAsteroid::kSize)) {
      End();
      asteroid->Damage(kAsteroidDamage);
    }
  }
}

void CBlackHole::Draw() {
  m_draw->Blit(m_image, ViewX(m_x, m_player->GetX()), ViewY(m_y, m_player->GetY()));
}
