/*
 * Sets up and tears down the level's bodies. Init creates the starfield, asteroids, enemies and
 * targets in a fixed order, loads the pictures, opens the fonts and only then sets up the ship.
 * ReleaseEntities deletes every body and nulls each pointer, and the destructor calls it.
 */
#include "level/level.h"

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/starfield.h"
#include "controls/input.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "rules/gamestate.h"

CLevel::~CLevel() { ReleaseEntities(); }

void CLevel::ReleaseEntities() {
  delete m_starfield;
  m_starfield = nullptr;
  // Setting each pointer to null after deleting it means a second ReleaseEntities call deletes
  // nothing twice, since deleting null does nothing.
  for (CAsteroid*& asteroid : m_asteroids) {
    delete asteroid;
    asteroid = nullptr;
  }
  for (CEnemy*& enemy : m_enemies) {
    delete enemy;
    enemy = nullptr;
  }
  for (COutpost*& target : m_targets) {
    delete target;
    target = nullptr;
  }
}

bool CLevel::Init() {
  m_missionComplete = false;
  m_beepTimer = 0;
  m_arrowBlink = 0;
  m_gameState = CGameState::Instance();
  m_gameOver = false;
  m_draw = CDraw::Instance();

  m_radarPicture = Picture("radar.png");
  m_arrowPicture = Picture("arrow.png");
  m_escapePicture = KeyedPicture("escape.png", kBlackKey);
  m_completePicture = Picture("gameover2.png");

  // The one random generator is shared: this order of creation fixes the field's layout.
  m_starfield = new CStarfield;
  m_starfield->Init();
  m_player = CPlayer::Instance();
  m_input = CInput::Instance();
  for (int i = 0; i < kAsteroidCount; ++i) {
    m_asteroids[i] = new CAsteroid;
    m_asteroids[i]->Init();
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    m_enemies[i] = new CEnemy;
    m_enemies[i]->Init();
  }
  // The outposts take slots 0 to 3.
  for (int i = 0; i < kOutpostCount; ++i) {
    m_targets[i] = new COutpost;
    m_targets[i]->Init(COutpost::kKindOutpost);
  }
  // The bomb takes slot kBombIndex (4), directly after the outposts.
  m_targets[kBombIndex] = new COutpost;
  m_targets[kBombIndex]->Init(COutpost::kKindBomb);

  // On failure Init returns before the ship is set up.
  if (!m_draw->OpenFonts()) return false;

  m_player->Init();
  return true;
}
