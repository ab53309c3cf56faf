/*
 * A lost ship outranks a completed mission; with neither, the player left the run.
 */
#include "app/run_outcome.h"

#include "app/engine.h"

replay::Outcome OutcomeOf(const CEngine& engine) {
  if (engine.IsGameOver()) return replay::Outcome::kShipLost;
  if (engine.IsMissionComplete()) return replay::Outcome::kMissionComplete;
  return replay::Outcome::kLeft;
}
