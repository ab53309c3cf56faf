#pragma once

#include <memory>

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
  // At the run's end, whichever way it ended.
  void Finish();

 private:
  void SaveIfGrew();

  std::unique_ptr<platform::CBestScoreFile> m_file;  // none outside the arcade
};
