#pragma once

#include "rules/point.h"

// An enemy as the ship's shots see it in a tick: the world position it reported from its update,
// and whether it is still there to be hit. A destroyed enemy that stays dead lets shots through.
struct EnemySighting {
  Point position;
  bool alive;
};
