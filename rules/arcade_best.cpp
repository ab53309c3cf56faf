/*
 * Holds the game's one arcade best; Keep sets both kept values to the file's best.
 */
#include "rules/arcade_best.h"

CArcadeBest g_arcadeBest;

void CArcadeBest::Keep(int storedBest) {
  m_kept = true;
  m_stored = storedBest;
  m_handedOn = storedBest;
}

void CArcadeBest::Forget() { *this = CArcadeBest(); }
