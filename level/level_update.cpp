// One tick of the world and the rules of the missions.
#include "level/level.h"

#include "audio/sounds.h"
#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/starfield.h"
#include "controls/input.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/state_rules.h"

namespace {
constexpr float kThrust = 1.0f;  // world pixels per tick, per held key and tick
constexpr int kPlasmaDamageToEnemy = 50;
// Ticks the bomb finder waits after a beep: it beeps in the first tick of Mission 2 and then
// every 31 ticks.
constexpr int kTicksBetweenBeeps = 30;
constexpr float kShipHalf = CPlayer::kSize / 2;
}  // namespace

void CLevel::Update() {
  // The music keeps playing, also once the world stands still.
  KeepMusicPlaying();
  if (m_missionComplete || m_gameOver) return;

  // One after the other, so a pair held together cancels, unless the first step carries the
  // velocity to 10 or more and the ship then ignores the second.
  if (m_input->IsUpHeld()) m_player->AddVelY(-kThrust);
  if (m_input->IsDownHeld()) m_player->AddVelY(kThrust);
  if (m_input->IsLeftHeld()) m_player->AddVelX(-kThrust);
  if (m_input->IsRightHeld()) m_player->AddVelX(kThrust);

  m_starfield->Update();
  for (int i = 0; i < kAsteroidCount; ++i) m_asteroids[i]->Update();
  for (int i = 0; i < kEnemyCount; ++i) {
    const Point position = m_enemies[i]->Update(m_asteroids);
    m_enemySightings[i] = EnemySighting{position, m_enemies[i]->IsAlive()};
  }

  const Point hit = m_player->Update(m_enemySightings, m_asteroids, m_targets);
  if (hit.x != kNoEnemyHit) {
    CEnemy* enemy = m_enemies[hit.x];
    if (m_player->GetWeapon() == kFreezeGun) {
      enemy->Freeze();
    } else {
      enemy->Damage(kPlasmaDamageToEnemy);
    }
  }

  // The rest of this tick still runs: the collisions and the mission rule.
  if (m_player->GetHealth() <= 0) m_gameOver = true;
  ResolveCollisions();
  ApplyMissionRule();
}

void CLevel::ApplyMissionRule() {
  m_targetsDown = 0;
  const StateRules& rules = RulesOf(m_gameState->GetState());
  switch (rules.goal) {
    case MissionGoal::kDestroyOutposts:
      for (int i = 0; i < kOutpostCount; ++i) {
        m_targets[i]->Update();
        if (!m_targets[i]->IsAlive()) ++m_targetsDown;
      }
      if (m_targetsDown == kOutpostCount) m_missionComplete = true;
      break;
    case MissionGoal::kDestroyBomb:
      m_targets[kBombIndex]->Update();
      if (!m_targets[kBombIndex]->IsAlive()) ++m_targetsDown;
      if (m_targetsDown == 1) m_missionComplete = true;
      RunBombFinder();
      break;
    case MissionGoal::kMoveOnWithSpace:
      if (m_input->WasSpacePressed()) m_gameState->SetState(rules.nextOnSpace);
      break;
    case MissionGoal::kEscape: {
      g_levelMode = kEscapeLevelMode;
      const ExitSquare& exit = *rules.exit;
      if (InsideBox(m_player->GetX() + kShipHalf, m_player->GetY() + kShipHalf, exit.left, exit.top,
                    exit.size)) {
        m_gameState->SetState(rules.nextOnExit);
      }
      break;
    }
    case MissionGoal::kNone:
      break;
  }
}

// The beep tells the player on which side the bomb lies by the ear it comes from, and by its
// pitch whether it lies lower down (a greater y). It does not tell the distance.
void CLevel::RunBombFinder() {
  if (m_beepTimer != 0) {
    --m_beepTimer;
    return;
  }
  m_beepTimer = kTicksBetweenBeeps;
  const COutpost* bomb = m_targets[kBombIndex];
  PlayBombBeep(bomb->GetX() < m_player->GetX(), bomb->GetY() > m_player->GetY());
}
