#pragma once

#include <cstdint>

#include "controls/input.h"
#include "render/frame.h"
#include "rules/point.h"

// A gamepad's state as the game reads it, whichever library reported it: stick axes from -32768
// (left, up) to 32767 (right, down), the right trigger from 0 (at rest) to 32767 (pulled fully).
struct PadState {
  std::int16_t leftX = 0;
  std::int16_t leftY = 0;
  std::int16_t rightX = 0;
  std::int16_t rightY = 0;
  std::int16_t rightTrigger = 0;
  bool a = false;  // the south face button
  bool leftShoulder = false;
  bool rightShoulder = false;
  bool back = false;  // Back, Select, Share or "-", as the pad names it
  bool start = false;
  bool dpadUp = false;
  bool dpadDown = false;
  bool dpadLeft = false;
  bool dpadRight = false;
};

// What a pad's state asks of the game: the levels it holds, and an aim point when the right stick
// is out of its dead zone.
struct PadReading {
  CInput::PadLevels levels;
  bool aims = false;  // false: the aim stays wherever it was
  Point aim{0, 0};    // frame pixels
};

// A stick or trigger counts only beyond a quarter of its travel, so a worn stick resting a little
// off its centre moves nothing.
constexpr int kPadDeadZone = 8192;
// The right stick aims at a point on a circle of this radius (frame pixels) round the frame's
// centre, where the ship is drawn.
constexpr int kPadAimRadius = 160;

// The levels and the aim a pad's state gives, from that state alone. Thrust: the left stick beyond
// its dead zone on each axis on its own (a diagonal holds two directions), or the D-pad. Aim: the
// right stick's direction beyond its dead zone (measured along the stick's slant, not per axis),
// at kPadAimRadius from the centre, rounded to the nearest pixel. Fire: the right trigger beyond
// its dead zone, or A. Guns: the left shoulder the freeze gun, the right the plasma gun. Start
// holds what the space bar holds. Back is the caller's, whose meaning depends on how long it is
// held.
PadReading ReadPad(const PadState& state);
