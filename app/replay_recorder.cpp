#include "app/replay_recorder.h"

#include <cstdio>

#include "app/engine.h"
#include "app/run_outcome.h"
#include "controls/input.h"
#include "rules/score.h"

namespace {
// What the world reads in this tick, the keys and the pad together.
replay::TickInput TakeTickInput(const CInput& input) {
  replay::TickInput tick;
  const struct {
    bool held;
    replay::TickInput::Level level;
  } levels[] = {
      {input.IsUpHeld(), replay::TickInput::kUp},
      {input.IsLeftHeld(), replay::TickInput::kLeft},
      {input.IsDownHeld(), replay::TickInput::kDown},
      {input.IsRightHeld(), replay::TickInput::kRight},
      {input.IsMouseButtonHeld(), replay::TickInput::kFire},
      {input.IsKey1Held(), replay::TickInput::kFreezeGun},
      {input.IsKey2Held(), replay::TickInput::kPlasmaGun},
      {input.IsSpaceHeld(), replay::TickInput::kSpace},
  };
  for (const auto& entry : levels) {
    if (entry.held) tick.levels |= entry.level;
  }
  const Point pointer = input.GetMousePosition();
  tick.pointerX = static_cast<std::int16_t>(pointer.x);
  tick.pointerY = static_cast<std::int16_t>(pointer.y);
  return tick;
}
}  // namespace

bool CReplayRecorder::Start(const char* path, int startState, const CEngine& engine) {
  m_engine = &engine;
  m_path = path;
  replay::Header header;
  header.gameVersion[0] = VOIDFALL_VERSION_MAJOR;
  header.gameVersion[1] = VOIDFALL_VERSION_MINOR;
  header.gameVersion[2] = VOIDFALL_VERSION_PATCH;
  header.startState = static_cast<std::uint8_t>(startState);
  if (m_writer.Open(path, header)) return true;
  std::printf("Cannot record the run to \"%s\": %s; playing on without recording.\n", path,
              m_writer.Problem());
  return false;
}

void CReplayRecorder::BeforeTick(CInput& input) { m_writer.AddTick(TakeTickInput(input)); }

void CReplayRecorder::AfterTick() {
  if (m_writer.Ticks() % replay::kTicksBetweenCheckpoints == 0) {
    m_writer.AddCheckpoint(static_cast<std::uint32_t>(m_engine->WorldDigest()));
  }
}

void CReplayRecorder::Finish() {
  if (!m_writer.IsOpen()) return;
  const bool whole = m_writer.Finish(OutcomeOf(*m_engine), g_score, m_engine->WorldDigest());
  if (!whole) {
    std::printf("The recording \"%s\" is not whole: %s.\n", m_path, m_writer.Problem());
  }
}
