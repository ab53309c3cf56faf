#include "entities/outpost.h"

#include <SDL.h>

#include "platform/random.h"
#include "player/player.h"
#include "render/draw.h"
#include "render/picture.h"
#include "render/view.h"

namespace {
constexpr int kStartHealth = 150;  // fifteen hits of 10
// The bomb lies at one of two fixed places.
constexpr float kBombX[] = {4000.0f, 1000.0f};
constexpr float kBombY = 4000.0f;
// Window positions of the point the view puts at the ship's place, shifted so that the 256 by 256
// outpost picture and the 128 by 64 bomb picture are centred on the target's point + 16.
constexpr int kOutpostWindowX = 192;
constexpr int kOutpostWindowY = 112;
constexpr int kBombWindowX = 256;
constexpr int kBombWindowY = 208;
}  // namespace

COutpost::~COutpost() {
  FreePicture(m_image);
  FreePicture(m_bombImage);
}

void COutpost::Init(int kind) {
  m_kind = kind;
  m_health = kStartHealth;
  m_player = CPlayer::Instance();
  // The bomb draws these too, so the outposts' places do not depend on where the bomb lies.
  m_x = static_cast<float>(500 + platform::Rand() % 4000);
  m_y = static_cast<float>(500 + platform::Rand() % 4000);
  if (kind == kKindBomb) {
    m_x = kBombX[platform::Rand() % 2];
    m_y = kBombY;
  }
  LoadKeyedPicture(m_image, "outpost.png", kBlackKey);
  LoadPicture(m_bombImage, "bomb.png");
  m_draw = CDraw::Instance();
  m_alive = true;
}

void COutpost::Update() {
  if (m_health <= 0) m_alive = false;
}

void COutpost::Draw() {
  if (!m_alive) return;
  const float shipX = m_player->GetX();
  const float shipY = m_player->GetY();
  if (m_kind == kKindOutpost) {
    m_draw->Blit(m_image, ViewX(m_x, shipX, kOutpostWindowX), ViewY(m_y, shipY, kOutpostWindowY));
  } else if (m_kind == kKindBomb) {
    m_draw->Blit(m_bombImage, ViewX(m_x, shipX, kBombWindowX), ViewY(m_y, shipY, kBombWindowY));
  }
}
