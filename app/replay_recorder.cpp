/*
 * Records the run by sampling CInput before every tick into one TickInput and appending it to each
 * open file. A checkpoint of the world digest is written every kTicksBetweenCheckpoints ticks, and
 * the end is written by Finish. Files must be started before the first tick so that each file
 * holds the same ticks. For that reason the first writer's tick count stands for all of them.
 */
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
    // Each held key sets its bit in the tick's levels.
    if (entry.held) tick.levels |= entry.level;
  }
  const Point pointer = input.GetMousePosition();
  // The pointer is narrowed to 16 bits per axis.
  tick.pointerX = static_cast<std::int16_t>(pointer.x);
  tick.pointerY = static_cast<std::int16_t>(pointer.y);
  return tick;
}
}  // namespace

bool CReplayRecorder::Start(const char* path, int startState, const CEngine& engine) {
  // A start beyond kMostFiles is refused without a line.
  if (m_files == kMostFiles) return false;
  m_engine = &engine;
  replay::Header header;
  header.gameVersion[0] = VOIDFALL_VERSION_MAJOR;
  header.gameVersion[1] = VOIDFALL_VERSION_MINOR;
  header.gameVersion[2] = VOIDFALL_VERSION_PATCH;
  // Stored as a byte; the player refuses a file whose state differs from its own.
  header.startState = static_cast<std::uint8_t>(startState);
  replay::CReplayWriter& writer = m_writers[m_files];
  if (!writer.Open(path, header)) {
    std::printf("Cannot record the run to \"%s\": %s; playing on without recording it there.\n",
                path, writer.Problem());
    return false;
  }
  // A failed open leaves the count unchanged, so the next Start reuses the slot.
  m_paths[m_files++] = path;
  return true;
}

void CReplayRecorder::BeforeTick(CInput& input) {
  const replay::TickInput tick = TakeTickInput(input);
  for (int i = 0; i < m_files; ++i) m_writers[i].AddTick(tick);
}

void CReplayRecorder::AfterTick() {
  // BeforeTick has already added this tick, so a checkpoint follows every
  // kTicksBetweenCheckpoints-th tick. The player's Advance meets it after the same tick.
  if (m_files == 0 || m_writers[0].Ticks() % replay::kTicksBetweenCheckpoints != 0) return;
  // Narrowed to 32 bits, which is what the player compares.
  const std::uint32_t digest = static_cast<std::uint32_t>(m_engine->WorldDigest());
  for (int i = 0; i < m_files; ++i) m_writers[i].AddCheckpoint(digest);
}

void CReplayRecorder::Finish() {
  if (m_files == 0) return;
  const replay::Outcome outcome = OutcomeOf(*m_engine);
  const std::uint64_t digest = m_engine->WorldDigest();
  for (int i = 0; i < m_files; ++i) {
    // A writer that is no longer open is skipped.
    if (!m_writers[i].IsOpen()) continue;
    if (!m_writers[i].Finish(outcome, g_score, digest)) {
      std::printf("The recording \"%s\" is not whole: %s.\n", m_paths[i], m_writers[i].Problem());
    }
  }
}
