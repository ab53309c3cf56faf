#include "app/engine.h"

#include "app/tick_hook.h"
#include "audio/sounds.h"
#include "bodies/player.h"
#include "controls/input.h"
#include "level/level.h"
#include "platform/clock.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "rules/gamestate.h"
#include "rules/state_rules.h"

CEngine::~CEngine() { delete m_level; }

bool CEngine::Init() {
  m_input = CInput::Instance();
  m_draw = CDraw::Instance();
  m_gameState = CGameState::Instance();
  m_gameState->SetState(m_startState);
  m_player = CPlayer::Instance();
  m_level = new CLevel;
  if (!m_level->Init()) return false;
  // The first frame always runs a tick. The last tick is placed a tick's time before now rather
  // than at 0: against 0 a clock reading beyond 2^31 (a machine up for 25 days) would look like
  // the past, and no tick would run until the counter wrapped round.
  m_currentTime = platform::GetTickCount();
  m_lastTickTime = m_currentTime - (kTickMilliseconds + 1);
  m_startPace = true;
  m_endingPicture = Picture("ENDING.png");
  m_titlePicture = Picture("titlescreen.png");
  m_firstBriefingPicture = Picture("mission1.png");
  m_secondBriefingPicture = Picture("mission2.png");
  NoteWhereTheThrustKeysAct();
  return true;
}

int CEngine::RunFrame() {
  TakeRequests();
  m_currentTime = platform::GetTickCount();
  if (m_paused) {
    m_startPace = true;
  } else {
    RunDueTicks();
  }
  DrawFrame();
  return 0;
}

void CEngine::DrawFrame() {
  m_draw->Lock();
  DrawState();
  m_draw->Unlock();
  m_draw->Flip();
}

void CEngine::RunDueTicks() {
  constexpr std::uint32_t kTickPeriod = kTickMilliseconds + 1;
  // A signed difference, so the counter's wrap round does not stop the ticks.
  const std::int32_t elapsed = static_cast<std::int32_t>(m_currentTime - m_lastTickTime);
  if (elapsed <= static_cast<std::int32_t>(kTickMilliseconds)) return;
  const std::uint32_t due = static_cast<std::uint32_t>(elapsed) / kTickPeriod;
  if (m_startPace || elapsed > static_cast<std::int32_t>(kStallMilliseconds)) {
    // One tick, and the schedule starts again from this moment.
    m_startPace = false;
    m_lastTickTime = m_currentTime;
    Tick();
    return;
  }
  if (due > kMostTicksPerFrame) {
    // A frame too slow to catch up with: the most a frame runs, and the rest is dropped.
    for (std::uint32_t tick = 0; tick < kMostTicksPerFrame; ++tick) Tick();
    m_lastTickTime = m_currentTime;
    return;
  }
  // Each tick keeps its own place in the schedule, so the time a slow frame took is made up by
  // the next frames' ticks; at the usual pace this is one tick a frame.
  for (std::uint32_t tick = 0; tick < due; ++tick) {
    m_lastTickTime += kTickPeriod;
    Tick();
  }
}

void CEngine::WaitForNextTick() {
  constexpr std::uint32_t kTickPeriod = kTickMilliseconds + 1;
  // Paused, the loop still rests a tick's time between frames.
  const std::uint32_t from = m_paused ? m_currentTime : m_lastTickTime;
  platform::WaitUntil(from + kTickPeriod, kTickPeriod);
}

void CEngine::TakeRequests() {
  if (m_input->Take(CInput::kToggleFullscreen)) m_draw->Window().ToggleFullscreen();
  if (m_input->Take(CInput::kToggleMusic)) SetMusicOn(!IsMusicOn());
  const bool toggle = m_input->Take(CInput::kTogglePause);
  const bool minimised = m_input->Take(CInput::kPause);
  // Screens and a world that stands still ignore the pause.
  if (RulesOf(m_gameState->GetState()).kind != StateKind::kPlay || m_level->StandsStill()) return;
  if (toggle) {
    SetPaused(!m_paused);
  } else if (minimised) {
    SetPaused(true);
  }
}

void CEngine::SetPaused(bool paused) {
  if (paused == m_paused) return;
  m_paused = paused;
  PauseSounds(paused);
}

bool CEngine::IsGameOver() const { return m_level && m_level->IsGameOver(); }

bool CEngine::IsMissionComplete() const {
  const StateRules& rules = RulesOf(m_gameState->GetState());
  return (m_level && m_level->IsMissionComplete()) || rules.picture == ScreenPicture::kEnding;
}

std::uint64_t CEngine::WorldDigest() const { return m_level ? m_level->WorldDigest() : 0; }

void CEngine::Tick() {
  if (m_tickHook) m_tickHook->BeforeTick(*m_input);
  m_input->Update();
  const StateRules& rules = RulesOf(m_gameState->GetState());
  if (rules.kind == StateKind::kScreen) {
    if (m_input->WasSpacePressed() && rules.nextOnSpace != kNoNextState) {
      m_gameState->SetState(rules.nextOnSpace);
    }
  } else if (rules.kind == StateKind::kPlay) {
    m_level->Update();
  }
  if (m_tickHook) m_tickHook->AfterTick();
  NoteWhereTheThrustKeysAct();
}

void CEngine::NoteWhereTheThrustKeysAct() {
  const bool play = RulesOf(m_gameState->GetState()).kind == StateKind::kPlay;
  m_input->SetThrustKeysLive(play && !m_level->StandsStill());
}

void CEngine::DrawState() {
  // Read again: the tick may have just changed it.
  const StateRules& rules = RulesOf(m_gameState->GetState());
  if (rules.kind == StateKind::kScreen) {
    // The pictures cover the whole window.
    m_draw->Blit(ScreenPictureOf(rules.picture), 0, 0);
  } else if (rules.kind == StateKind::kPlay && m_paused) {
    m_level->DrawPaused();
  } else if (rules.kind == StateKind::kPlay) {
    m_level->Draw();
  }
}

const CPicture* CEngine::ScreenPictureOf(ScreenPicture picture) const {
  switch (picture) {
    case ScreenPicture::kTitle: return m_titlePicture;
    case ScreenPicture::kFirstBriefing: return m_firstBriefingPicture;
    case ScreenPicture::kSecondBriefing: return m_secondBriefingPicture;
    case ScreenPicture::kEnding: return m_endingPicture;
    case ScreenPicture::kNone: break;
  }
  return nullptr;
}

void CEngine::Shutdown() {
  // The ship is a singleton that outlives the engine; only its shots go.
  m_player->Release();
  delete m_level;
  m_level = nullptr;
}
