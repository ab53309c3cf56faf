#pragma once

class CInput;

// Something that stands beside every logic tick of the engine: a recording takes the input the
// tick reads, a replay puts the recorded input in its place. Neither may allocate.
class CTickHook {
 public:
  virtual ~CTickHook() = default;
  // Before the tick reads the input.
  virtual void BeforeTick(CInput& input) = 0;
  // After the tick: the world as the tick left it.
  virtual void AfterTick() = 0;
};
