#pragma once

#include "app/tick_hook.h"
#include "replay/replay_writer.h"
#include "replay/tick_input.h"

class CEngine;

// Records the run as it is played: the input of every tick, a check of the world once a second,
// and the end when the run ends.
class CReplayRecorder : public CTickHook {
 public:
  // Opens the file before the first tick. When it cannot be written, says so in one line and
  // the game plays on unrecorded.
  bool Start(const char* path, int startState, const CEngine& engine);
  void BeforeTick(CInput& input) override;
  void AfterTick() override;
  // Writes the end: the tick count, the outcome, the score and the world's digest. Says in one
  // line when the file could not be written whole.
  void Finish();

 private:
  replay::CReplayWriter m_writer;
  const CEngine* m_engine = nullptr;
  const char* m_path = nullptr;
};
