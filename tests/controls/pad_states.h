#pragma once

#include <cstdint>

#include "controls/pad_mapping.h"

// Pad states for the pad's tests: a stick pushed to (x, y), or one button held.
inline PadState LeftStick(int x, int y) {
  PadState state;
  state.leftX = static_cast<std::int16_t>(x);
  state.leftY = static_cast<std::int16_t>(y);
  return state;
}

inline PadState RightStick(int x, int y) {
  PadState state;
  state.rightX = static_cast<std::int16_t>(x);
  state.rightY = static_cast<std::int16_t>(y);
  return state;
}

inline PadState Pressed(bool PadState::*button) {
  PadState state;
  state.*button = true;
  return state;
}
