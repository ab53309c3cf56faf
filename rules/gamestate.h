#pragma once

#include "rules/state_numbers.h"

// The one game state number that every part of the game may read. Only the engine's tick and the
// level's update change it.
class CGameState {
 public:
  static CGameState* Instance();

  int GetState() const { return m_state; }
  // Any value is accepted; nothing else happens on a change.
  void SetState(int state) { m_state = state; }

 private:
  static CGameState* s_CGameState;
  int m_state = kStateFreePlay;
};
