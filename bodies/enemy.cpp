#include "bodies/enemy.h"

#include <cmath>

#include "audio/sounds.h"
#include "bodies/player.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "rules/state_rules.h"

namespace {
// The ship is hunted while it is within this many pixels on both axes, and approached slowly
// within the inner distance.
constexpr float kDetectRange = 500.0f;
constexpr float kCloseRange = 100.0f;
constexpr float kHuntSpeed = 4.0f;   // world pixels per tick
constexpr float kCloseSpeed = 1.0f;  // world pixels per tick
constexpr int kDestroyPoints = 20;
// The explosion: flicker mode, the dark-blue colour range, 15 ticks of life, 100 particles.
constexpr int kExplosionRange = 0;
constexpr int kExplosionTicks = 15;
constexpr int kExplosionParticles = 100;
}  // namespace

void CEnemy::Init() {
  m_particles.Init();
  m_gameState = CGameState::Instance();
  m_fireCountdown = kTicksBetweenShots;
  m_alive = true;
  m_frozenTicks = 0;
  m_health = kFullHealth;
  m_hunting = false;
  m_player = CPlayer::Instance();
  m_x = kStartColumns.Random();
  m_y = RulesOf(m_gameState->GetState()).field->enemyStartRows.Random();
  m_velX = RandomDrift();
  m_velY = RandomDrift();
  m_image = KeyedPicture("enemy.png", kBlackKey);
  m_draw = CDraw::Instance();
  for (CBlackHole& shot : m_shots) shot.Init();
}

Point CEnemy::Update(CAsteroid* const* asteroids) {
  m_particles.Update();

  if (m_frozenTicks != 0) {
    --m_frozenTicks;
  } else if (m_alive) {
    const float px = m_player->GetX();
    const float py = m_player->GetY();
    const float x = GetX();
    const float y = GetY();
    m_hunting = px - kDetectRange < x && x < px + kDetectRange && py - kDetectRange < y &&
                y < py + kDetectRange;
    if (m_hunting) {
      const float dx = px - x;
      const float dy = py - y;
      const float d = std::sqrt(dx * dx + dy * dy);
      const bool close = px - kCloseRange < x && x < px + kCloseRange && py - kCloseRange < y &&
                         y < py + kCloseRange;
      const float speed = close ? kCloseSpeed : kHuntSpeed;
      // On the ship's very corner there is no direction to steer in: the enemy holds still.
      m_velX = d > 0.0f ? dx / d * speed : 0.0f;
      m_velY = d > 0.0f ? dy / d * speed : 0.0f;

      if (m_fireCountdown == 0) {
        Fire();
        PlaySound(kChannelWhoosh, g_whooshSound);
        m_fireCountdown = kTicksBetweenShots;
      } else {
        --m_fireCountdown;
      }
    }

    m_x = static_cast<int>(static_cast<float>(m_x) + m_velX);
    m_y = static_cast<int>(static_cast<float>(m_y) + m_velY);

    WrapToField(m_x, m_y, RulesOf(m_gameState->GetState()).field->enemies);
  }

  // Shots fly on whether their enemy is alive, dead or frozen.
  for (CBlackHole& shot : m_shots) {
    if (shot.IsActive()) shot.Update(asteroids);
  }
  return Point{m_x, m_y};
}

void CEnemy::Fire() {
  for (CBlackHole& shot : m_shots) {
    if (!shot.IsActive()) {
      shot.Launch(m_x, m_y);
      return;
    }
  }
}

void CEnemy::Damage(int amount) {
  m_health -= amount;
  if (m_health > 0) return;

  g_score += kDestroyPoints;
  m_health = kFullHealth;
  m_particles.Burst(CParticleSystem::kModeFlicker, kExplosionRange, kExplosionTicks, m_x, m_y,
                    static_cast<int>(m_velX), static_cast<int>(m_velY), kExplosionParticles);
  PlaySound(kChannelBoom, g_boomSound);

  if (RulesOf(m_gameState->GetState()).enemiesStartAgain) {
    m_x = kInnerField.Random();
    m_y = kInnerField.Random();
  } else {
    m_alive = false;
  }
}

void CEnemy::Draw() {
  for (CBlackHole& shot : m_shots) {
    if (shot.IsActive()) shot.Draw();
  }
  m_draw->Blit(m_image, ViewX(GetX(), m_player->GetX()), ViewY(GetY(), m_player->GetY()));
  m_particles.Draw();
}
