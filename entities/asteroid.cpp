#include "entities/asteroid.h"

#include "level/playfield.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"

namespace {
constexpr int kStartHealth = 150;
constexpr int kRespawnHealth = 100;
constexpr int kRespawnPoints = 5;
// The escape mission's field, in world pixels.
constexpr int kEscapeFieldWidth = 15000;
constexpr int kEscapeFieldHeight = 1250;
}  // namespace

void CAsteroid::Init() {
  m_health = kStartHealth;
  m_player = CPlayer::Instance();
  // x runs past the 5000-pixel field; the first move's wrap brings such a rock back to 0.
  m_x = 500 + platform::Rand() % 5000;
  m_y = 500 + platform::Rand() % 4000;
  m_velX = RandomDriftVelocity();
  m_velY = RandomDriftVelocity();
  m_image = KeyedPicture("asteroid8.png", kWhiteKey);
  m_draw = CDraw::Instance();
  m_alive = true;
}

void CAsteroid::Update() {
  m_x = static_cast<int>(static_cast<float>(m_x) + m_velX);
  m_y = static_cast<int>(static_cast<float>(m_y) + m_velY);

  const bool escapeField = g_levelMode == kEscapeLevelMode;
  const int width = escapeField ? kEscapeFieldWidth : kFieldSize;
  const int height = escapeField ? kEscapeFieldHeight : kFieldSize;
  if (m_x > width) m_x = 0;
  if (m_x < 0) m_x = width;
  if (m_y > height) m_y = 0;
  if (m_y < 0) m_y = height;

  // The new place is wrapped by the next tick, not this one.
  if (m_health < 0) {
    m_x = 500 + platform::Rand() % (escapeField ? kEscapeFieldWidth : 4000);
    m_y = 500 + platform::Rand() % 4000;
    m_health = kRespawnHealth;
    g_score += kRespawnPoints;
  }
}

void CAsteroid::Draw() {
  if (!m_alive) return;
  m_draw->Blit(m_image, ViewX(GetX(), m_player->GetX()), ViewY(GetY(), m_player->GetY()));
}
