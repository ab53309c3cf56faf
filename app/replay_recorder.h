#pragma once

#include "app/tick_hook.h"
#include "replay/replay_writer.h"
#include "replay/tick_input.h"

class CEngine;

// Records the run as it is played: the input of every tick, a check of the world once a second,
// and the end when the run ends.
class CReplayRecorder : public CTickHook {
 public:
  // The most files one run is recorded to: the player's, and the arcade's run for its best.
  static constexpr int kMostFiles = 2;

  // Opens a file before the first tick; each file opened gets the whole run. When it cannot be
  // written, says so in one line and the game plays on without it.
  bool Start(const char* path, int startState, const CEngine& engine);
  bool IsRecording() const { return m_files > 0; }
  void BeforeTick(CInput& input) override;
  void AfterTick() override;
  // Writes the end: the tick count, the outcome, the score and the world's digest. Says in one
  // line when the file could not be written whole.
  void Finish();

 private:
  replay::CReplayWriter m_writers[kMostFiles];
  const char* m_paths[kMostFiles] = {};
  int m_files = 0;
  const CEngine* m_engine = nullptr;
};
