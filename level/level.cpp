#include "level/level.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "app/gamestate.h"
#include "app/input.h"
#include "entities/asteroid.h"
#include "entities/enemy.h"
#include "entities/outpost.h"
#include "entities/starfield.h"
#include "platform/load_report.h"
#include "player/player.h"
#include "render/draw.h"
#include "render/picture_library.h"

namespace {
constexpr int kLargeFontPoints = 32;
constexpr int kSmallFontPoints = 16;
constexpr int kFontFailureExitCode = 2;

constexpr const char* kFontFile = "verdana.ttf";

TTF_Font* OpenFont(int points) {
  TTF_Font* font = TTF_OpenFont(kFontFile, points);
  if (!font) printf("TTF_OpenFont: %s\n", SDL_GetError());
  return font;
}
}  // namespace

CLevel::~CLevel() { ReleaseEntities(); }

void CLevel::ReleaseEntities() {
  delete m_starfield;
  m_starfield = nullptr;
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

void CLevel::Init() {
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
  for (int i = 0; i < kOutpostCount; ++i) {
    m_targets[i] = new COutpost;
    m_targets[i]->Init(COutpost::kKindOutpost);
  }
  m_targets[kBombIndex] = new COutpost;
  m_targets[kBombIndex]->Init(COutpost::kKindBomb);

  if (TTF_Init() == -1) {
    printf("TTF_Init: %s\n", SDL_GetError());
    // The mixer's thread is stopped first so that it does not run on while the process ends.
    Mix_CloseAudio();
    SDL_Quit();
    exit(kFontFailureExitCode);
  }
  const bool largeOpened = m_draw->SetLargeFont(OpenFont(kLargeFontPoints)) != nullptr;
  const bool smallOpened = m_draw->SetSmallFont(OpenFont(kSmallFontPoints)) != nullptr;
  if (!largeOpened || !smallOpened) platform::ReportLoadFailure(kFontFile, SDL_GetError());

  m_player->Init();
}
