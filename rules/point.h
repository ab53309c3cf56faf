#pragma once

#include <cstdint>

// A pair of whole numbers passed by value: an enemy's reported world position, the pointer's
// window position, or a shot-hit result (x = index of the enemy hit).
struct Point {
  std::int32_t x;
  std::int32_t y;
};
