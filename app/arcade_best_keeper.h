#pragma once

#include <memory>
#include <string>

namespace platform {
class CBestScoreFile;
}

// Keeps the arcade's best score between runs: reads it at start-up and writes it when the run
// ends, by the loss of the ship or by any way of quitting, and only when it grew. The file is
// touched only at start-up, between frames and at shutdown, never inside a tick or a frame, so
// play allocates nothing for it.
class CArcadeBestKeeper {
 public:
  CArcadeBestKeeper();
  virtual ~CArcadeBestKeeper();

  // At start-up: the arcade reads its best (naming a damaged file); the missions keep none.
  void Start(int startState);
  // After every frame: a lost game keeps its best at once, before the player quits.
  void AfterFrame(bool gameOver);
  // At the run's end, whichever way it ended, once the run's recording is finished: the best
  // run's recording is kept beside the best as "arcade-best.replay".
  void Finish();
  // Where the arcade's run is recorded while it is played, for its best; nullptr outside the
  // arcade or without a folder to keep it in.
  const char* RunReplayPath() const { return m_runReplay.empty() ? nullptr : m_runReplay.c_str(); }

 private:
  void SaveIfGrew();

  std::unique_ptr<platform::CBestScoreFile> m_file;  // none outside the arcade
  std::string m_runReplay;  // empty: this run is not recorded for the best
  bool m_savedBest = false;  // this run's score was handed on as a new best
};
