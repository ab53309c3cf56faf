#pragma once

#include <cstdint>

#include "app/tick_hook.h"
#include "replay/replay_reader.h"
#include "replay/tick_input.h"

class CEngine;

// Plays a recorded run back: before each tick the recorded input takes the place of the
// player's, and after it the world is held to the recording's checks.
class CReplayPlayer : public CTickHook {
 public:
  // The exit statuses of a checked replay.
  static constexpr int kEndedAsRecorded = 0;
  static constexpr int kDiverged = 1;
  static constexpr int kNotAReplay = 2;

  // Opens and checks the file for the program that starts in `startState`, before anything
  // starts. False after one line says why it cannot be played.
  bool Open(const char* path, int startState);
  // The engine whose world is held to the recording, before the first tick.
  void Watch(const CEngine& engine) { m_engine = &engine; }
  void BeforeTick(CInput& input) override;
  void AfterTick() override;

  // Every tick of the file has been played.
  bool Done() const { return !m_hasNext; }
  std::uint32_t TicksPlayed() const { return m_played; }
  // The tick at whose check the world was first found away from the recording; 0: not yet.
  std::uint32_t DivergedAt() const { return m_divergedAt; }
  // Once done: one line on how the run ended, against the recording; returns the exit status.
  int Report() const;
  // The few words on how the run ended, for the window's last frame.
  const char* OutcomeWords() const;

 private:
  void Advance();

  replay::CReplayReader m_reader;
  replay::CReplayReader::Status m_status = replay::CReplayReader::Status::kUnreadable;
  const CEngine* m_engine = nullptr;
  const char* m_path = nullptr;
  bool m_showsScore = false;
  replay::TickInput m_next;
  bool m_hasNext = false;
  std::uint32_t m_played = 0;
  std::uint32_t m_divergedAt = 0;
};
