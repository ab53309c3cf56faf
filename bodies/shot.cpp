#include "bodies/shot.h"

#include <cmath>

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "controls/input.h"
#include "render/draw.h"
#include "render/frame.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/state_rules.h"

namespace {
// The hit point is the middle of the shot's 32 by 32 box.
constexpr float kHitPointOffset = 16.0f;
constexpr int kDamage = 10;  // to an asteroid, an outpost or the bomb
constexpr int kEnemyHitMark = 100;
}  // namespace

CShot::CShot()
    : m_gameState(CGameState::Instance()), m_input(CInput::Instance()),
      m_player(CPlayer::Instance()) {}

void CShot::Init() {
  m_lifetime = kLifetime;
  m_x = 0.0f;
  m_y = 0.0f;
  m_freezePicture = KeyedPicture("ice.png", kBlackKey);
  m_plasmaPicture = KeyedPicture("bullet.png", kBlackKey);
  m_draw = CDraw::Instance();
  m_alive = false;
  m_input = CInput::Instance();
}

void CShot::Launch(int x, int y) {
  m_x = static_cast<float>(x);
  m_y = static_cast<float>(y);
  m_alive = true;
  // The aim is measured from the middle of the frame, where the ship is drawn.
  const Point pointer = m_input->GetMousePosition();
  float dx = static_cast<float>(pointer.x - kFrameCentreX);
  float dy = static_cast<float>(pointer.y - kFrameCentreY);
  float length = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  // A pointer right on the ship gives no direction: the shot leaves straight ahead, the way the
  // ship's nose points (up).
  if (length == 0.0f) {
    dy = -1.0f;
    length = 1.0f;
  }
  m_vx = dx / length * kSpeed + m_player->GetVelX();
  m_vy = dy / length * kSpeed + m_player->GetVelY();
}

void CShot::End() {
  m_lifetime = kLifetime;
  m_alive = false;
}

Point CShot::Update(const EnemySighting* enemies, CAsteroid* const* asteroids,
                    COutpost* const* targets) {
  const float cx = m_x + kHitPointOffset;
  const float cy = m_y + kHitPointOffset;
  const Weapon weapon = m_player->GetWeapon();
  const MissionGoal goal = RulesOf(m_gameState->GetState()).goal;

  // A hit point inside several boxes hits every one of them in this tick.
  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid* asteroid = asteroids[i];
    if (InsideBox(cx, cy, asteroid->GetX(), asteroid->GetY(), CAsteroid::kSize) &&
        asteroid->IsAlive()) {
      End();
      if (weapon == kPlasmaGun) asteroid->Damage(kDamage);
    }
  }

  // Outposts yield only to the plasma gun and the bomb only to the freeze gun; the wrong gun's
  // shot is used up without harm.
  auto hitTarget = [&](COutpost* target) {
    if (!InsideBox(cx, cy, target->GetX(), target->GetY(), COutpost::kSize) ||
        !target->IsAlive()) {
      return;
    }
    End();
    const bool harms = (target->GetKind() == COutpost::kKindOutpost && weapon == kPlasmaGun) ||
                       (target->GetKind() == COutpost::kKindBomb && weapon == kFreezeGun);
    if (harms) target->Damage(kDamage);
  };
  // Only the targets of the mission being played are tested.
  if (m_alive && goal == MissionGoal::kDestroyOutposts) {
    for (int i = 0; i < kOutpostCount; ++i) hitTarget(targets[i]);
  }
  // The bomb is tested even when the shot ended on an asteroid in this tick.
  if (goal == MissionGoal::kDestroyBomb) hitTarget(targets[kBombIndex]);

  // Enemies are tested by the positions they reported this tick; one that is destroyed for good
  // is no longer there to stop the shot. The level applies the hit's effect.
  if (m_alive) {
    for (int i = 0; i < kEnemyCount; ++i) {
      const EnemySighting& enemy = enemies[i];
      if (enemy.alive && InsideBox(cx, cy, static_cast<float>(enemy.position.x),
                                   static_cast<float>(enemy.position.y), CEnemy::kSize)) {
        End();
        return Point{i, kEnemyHitMark};
      }
    }
  }

  if (m_lifetime == 0) {
    End();
  } else {
    --m_lifetime;
  }
  m_x += m_vx;
  m_y += m_vy;
  return Point{kNoEnemyHit, 0};
}

void CShot::Draw() {
  const CPicture* picture = m_player->GetWeapon() == kFreezeGun ? m_freezePicture : m_plasmaPicture;
  m_draw->Blit(picture, ViewX(m_x, m_player->GetX()), ViewY(m_y, m_player->GetY()));
}
