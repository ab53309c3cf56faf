#pragma once

#include <cstdint>

namespace replay {

// What the world reads in one tick, as a replay keeps it: the levels of the thrust keys, the fire
// button, the two weapon keys and the space bar (keys and pad together, as the world sees them),
// and the pointer in frame pixels.
struct TickInput {
  enum Level : std::uint8_t {
    kUp = 1u << 0,
    kLeft = 1u << 1,
    kDown = 1u << 2,
    kRight = 1u << 3,
    kFire = 1u << 4,
    kFreezeGun = 1u << 5,
    kPlasmaGun = 1u << 6,
    kSpace = 1u << 7,
  };

  std::uint8_t levels = 0;  // Level bits
  std::int16_t pointerX = 0;
  std::int16_t pointerY = 0;

  bool Holds(Level level) const { return (levels & level) != 0; }
  bool operator==(const TickInput& other) const {
    return levels == other.levels && pointerX == other.pointerX && pointerY == other.pointerY;
  }
  bool operator!=(const TickInput& other) const { return !(*this == other); }
};

}  // namespace replay
