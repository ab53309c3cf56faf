#include "app/engine.h"

#include "app/gamestate.h"
#include "app/input.h"
#include "level/level.h"
#include "platform/clock.h"
#include "player/player.h"
#include "render/draw.h"
#include "render/picture_library.h"

namespace {
// The briefings 13 to 20 lead to the states 4 to 11.
constexpr int kBriefingToMission = 9;
}  // namespace

CEngine::~CEngine() { delete m_level; }

void CEngine::Init() {
  m_input = CInput::Instance();
  m_draw = CDraw::Instance();
  m_gameState = CGameState::Instance();
  m_gameState->SetState(m_startState);
  m_player = CPlayer::Instance();
  m_level = new CLevel;
  m_level->Init();
  // The first frame always runs a tick. The last tick is placed a tick's time before now rather
  // than at 0: against 0 a clock reading beyond 2^31 (a machine up for 25 days) would look like
  // the past, and no tick would run until the counter wrapped round.
  m_currentTime = platform::GetTickCount();
  m_lastTickTime = m_currentTime - (kTickMilliseconds + 1);
  m_endingPicture = Picture("ENDING.png");
  m_titlePicture = Picture("titlescreen.png");
  m_firstBriefingPicture = Picture("mission1.png");
  m_secondBriefingPicture = Picture("mission2.png");
}

int CEngine::RunFrame() {
  m_currentTime = platform::GetTickCount();
  // A signed difference, so the counter's wrap round does not stop the ticks. The next tick is
  // measured from this moment, not from the previous deadline.
  if (static_cast<std::int32_t>(m_currentTime - m_lastTickTime) >
      static_cast<std::int32_t>(kTickMilliseconds)) {
    m_lastTickTime = m_currentTime;
    Tick();
  }
  m_draw->Lock();
  DrawState();
  m_draw->Unlock();
  m_draw->Flip();
  return 0;
}

void CEngine::WaitForNextTick() {
  constexpr std::uint32_t kTickPeriod = kTickMilliseconds + 1;
  platform::WaitUntil(m_lastTickTime + kTickPeriod, kTickPeriod);
}

void CEngine::Tick() {
  m_input->Update();
  const int state = m_gameState->GetState();
  if (state == kStateTitle) {
    if (m_input->WasSpacePressed()) m_gameState->SetState(kStateMission1);
  } else if (state >= kStateFirstBriefing && state <= kStateLastBriefing) {
    if (m_input->WasSpacePressed()) m_gameState->SetState(state - kBriefingToMission);
  } else if (state != kStateFrozen && state != kStateEnding) {
    m_level->Update();
  }
}

void CEngine::DrawState() {
  // Read again: the tick may have just changed it. The pictures cover the whole window.
  const int state = m_gameState->GetState();
  if (state == kStateTitle) {
    m_draw->Blit(m_titlePicture, 0, 0);
  } else if (state >= kStateFirstBriefing && state < kStateFirstLaterBriefing) {
    m_draw->Blit(m_firstBriefingPicture, 0, 0);
  } else if (state >= kStateFirstLaterBriefing && state <= kStateLastBriefing) {
    m_draw->Blit(m_secondBriefingPicture, 0, 0);
  } else if (state == kStateEnding) {
    m_draw->Blit(m_endingPicture, 0, 0);
  } else if (state != kStateFrozen) {
    m_level->Draw();
  }
}

void CEngine::Shutdown() {
  // The ship is a singleton that outlives the engine; only its shots go.
  m_player->Release();
  delete m_level;
  m_level = nullptr;
}
