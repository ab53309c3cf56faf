/*
 * Creates the one game state on the first call and hands out that same object from then on.
 */
#include "rules/gamestate.h"

#include <cassert>

CGameState* CGameState::s_CGameState = nullptr;

CGameState* CGameState::Instance() {
  if (!s_CGameState) s_CGameState = new CGameState;
  assert(s_CGameState);
  return s_CGameState;
}
