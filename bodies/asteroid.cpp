#include "bodies/asteroid.h"

#include "bodies/player.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/field.h"
#include "rules/score.h"

namespace {
constexpr int kStartHealth = 150;
constexpr int kRespawnHealth = 100;
constexpr int kRespawnPoints = 5;
}  // namespace

void CAsteroid::Init() {
  m_health = kStartHealth;
  m_player = CPlayer::Instance();
  // x runs past the 5000-pixel field; the first move's wrap brings such a rock back to 0.
  m_x = kStartColumns.Random();
  m_y = kInnerField.Random();
  m_velX = RandomDrift();
  m_velY = RandomDrift();
  m_image = KeyedPicture("asteroid8.png", kWhiteKey);
  m_draw = CDraw::Instance();
  m_alive = true;
}

void CAsteroid::Update() {
  m_x = static_cast<int>(static_cast<float>(m_x) + m_velX);
  m_y = static_cast<int>(static_cast<float>(m_y) + m_velY);

  const FieldRules& field = AsteroidFieldRules();
  WrapToField(m_x, m_y, field.asteroids);

  // The new place is wrapped by the next tick, not this one.
  if (m_health < 0) {
    m_x = field.asteroidReturnColumns.Random();
    m_y = kInnerField.Random();
    m_health = kRespawnHealth;
    g_score += kRespawnPoints;
  }
}

void CAsteroid::Draw() {
  if (!m_alive) return;
  m_draw->Blit(m_image, ViewX(GetX(), m_player->GetX()), ViewY(GetY(), m_player->GetY()));
}
