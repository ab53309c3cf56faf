#include "bodies/player.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "audio/sounds.h"
#include "bodies/shot.h"
#include "controls/input.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/view.h"
#include "rules/gamestate.h"
#include "rules/state_rules.h"

namespace {
// Thrust and pulls act only while a velocity component lies strictly inside this bound.
constexpr float kThrustLimit = 10.0f;
// Taken off each velocity component every tick, in double precision.
constexpr double kFriction = 0.4;
constexpr int kWeaponLineX = 100;
constexpr int kWeaponLineY = 20;

float WithFriction(float velocity, double change) {
  return static_cast<float>(static_cast<double>(velocity) + change);
}
}  // namespace

CPlayer* CPlayer::s_CPlayer = nullptr;

CPlayer* CPlayer::Instance() {
  if (!s_CPlayer) s_CPlayer = new CPlayer;
  assert(s_CPlayer);
  return s_CPlayer;
}

CPlayer::~CPlayer() { Release(); }

void CPlayer::Release() {
  m_picture = nullptr;
  for (CShot*& shot : m_shots) {
    delete shot;
    shot = nullptr;
  }
}

void CPlayer::Init() {
  Release();
  m_gameState = CGameState::Instance();
  m_weapon = kFreezeGun;
  m_freezeCooldown = kFreezeCooldown;
  m_plasmaCooldown = kPlasmaStartCooldown;
  m_health = kFullHealth;
  const FieldRules& field = *RulesOf(m_gameState->GetState()).field;
  m_x = field.shipStartX;
  m_y = field.shipStartY;
  m_vx = 0.0f;
  m_vy = 0.0f;
  m_picture = KeyedPicture("player.png", kBlackKey);
  m_draw = CDraw::Instance();
  m_input = CInput::Instance();
  for (CShot*& shot : m_shots) {
    shot = new CShot;
    shot->Init();
  }
}

void CPlayer::AddVelX(float d) {
  if (-kThrustLimit < m_vx && m_vx < kThrustLimit) m_vx += d;
}

void CPlayer::AddVelY(float d) {
  if (-kThrustLimit < m_vy && m_vy < kThrustLimit) m_vy += d;
}

void CPlayer::Damage(int amount) {
  if (m_health > 0) m_health -= amount;
}

Point CPlayer::Update(const EnemySighting* enemies, CAsteroid* const* asteroids,
                      COutpost* const* targets) {
  if (m_input->IsKey1Held()) m_weapon = kFreezeGun;
  if (m_input->IsKey2Held()) m_weapon = kPlasmaGun;

  m_x += m_vx;
  m_y += m_vy;

  // Four separate tests, not a choice: a component inside (-0.4, 0) is raised and lowered again
  // and keeps its value, so the ship keeps a slow drift of less than 0.4 pixels per tick.
  if (m_vx < 0) m_vx = WithFriction(m_vx, kFriction);
  if (m_vy < 0) m_vy = WithFriction(m_vy, kFriction);
  if (m_vx > 0) m_vx = WithFriction(m_vx, -kFriction);
  if (m_vy > 0) m_vy = WithFriction(m_vy, -kFriction);

  WrapToField(m_x, m_y, RulesOf(m_gameState->GetState()).field->ship);

  m_hit = Point{kNoEnemyHit, 0};
  for (CShot* shot : m_shots) {
    if (!shot->IsAlive()) continue;
    const Point result = shot->Update(enemies, asteroids, targets);
    if (result.x != kNoEnemyHit) m_hit = result;
  }

  // The sound plays and the cool-down restarts even when every shot is already in flight.
  if (m_input->IsMouseButtonHeld()) {
    if (m_weapon == kFreezeGun && m_freezeCooldown == 0) {
      PlaySound(kChannelShots, g_laserSound);
      Fire();
      m_freezeCooldown = kFreezeCooldown;
    } else if (m_weapon == kPlasmaGun && m_plasmaCooldown == 0) {
      PlaySound(kChannelShots, g_laserSound);
      Fire();
      m_plasmaCooldown = kPlasmaCooldown;
    }
  }

  // Both run down every tick, whichever gun is selected.
  if (m_freezeCooldown != 0) --m_freezeCooldown;
  if (m_plasmaCooldown != 0) --m_plasmaCooldown;

  return m_hit;
}

void CPlayer::Fire() {
  for (CShot* shot : m_shots) {
    if (!shot->IsAlive()) {
      shot->Launch(static_cast<int>(m_x), static_cast<int>(m_y));
      return;
    }
  }
}

void CPlayer::Draw() {
  // Shots first, so they pass under the ship.
  for (CShot* shot : m_shots) {
    if (shot->IsAlive()) shot->Draw();
  }
  if (m_health > 0) m_draw->Blit(m_picture, kShipWindowX, kShipWindowY);

  // The last blow may take the health below 0 (a black hole's 100 at 10 leaves -90), but a ship
  // has nothing less than none left: the figure stops at 0. The health itself is kept as it fell.
  const int shown = std::max(m_health, 0);
  char figure[12];
  std::snprintf(figure, sizeof figure, "%d", shown);
  m_draw->DrawGauge(figure, shown);
  m_draw->DrawText(m_weapon == kFreezeGun ? "Using: Freeze Gun" : "Using: Plasma Gun", kWeaponLineX,
                   kWeaponLineY, 0, kTextPlain);
}
