/*
 * Gives each outcome its words; any value outside the enum's three falls through to the
 * left-by-player words.
 */
#include "replay/replay_format.h"

namespace replay {

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kShipLost: return "ship lost";
    case Outcome::kMissionComplete: return "mission complete";
    case Outcome::kLeft: break;
  }
  return "left by the player";
}

}  // namespace replay
