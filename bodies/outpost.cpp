#include "bodies/outpost.h"

#include "bodies/player.h"
#include "platform/random.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/field.h"

namespace {
constexpr int kStartHealth = 150;  // fifteen hits of 10
// The bomb lies at one of two fixed places.
constexpr float kBombX[] = {4000.0f, 1000.0f};
constexpr float kBombY = 4000.0f;
}  // namespace

void COutpost::Init(int kind) {
  m_kind = kind;
  m_health = kStartHealth;
  m_player = CPlayer::Instance();
  // The bomb draws these too, so the outposts' places do not depend on where the bomb lies.
  m_x = static_cast<float>(kInnerField.Random());
  m_y = static_cast<float>(kInnerField.Random());
  if (kind == kKindBomb) {
    m_x = kBombX[platform::Rand() % 2];
    m_y = kBombY;
  }
  m_image = KeyedPicture("outpost.png", kBlackKey);
  // The bomb's picture is its whole danger zone; black lets the stars and the ship show through.
  m_bombImage = KeyedPicture("bomb.png", kBlackKey);
  m_draw = CDraw::Instance();
  m_alive = true;
}

void COutpost::Update() {
  if (m_health <= 0) m_alive = false;
}

void COutpost::Draw() {
  if (!m_alive) return;
  // The picture covers the box that shots hit: its top-left corner is the target's position.
  const CPicture* picture = nullptr;
  if (m_kind == kKindOutpost) picture = m_image;
  if (m_kind == kKindBomb) picture = m_bombImage;
  m_draw->Blit(picture, ViewX(m_x, m_player->GetX()), ViewY(m_y, m_player->GetY()));
}
