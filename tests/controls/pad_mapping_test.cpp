/*
 * Checks that ReadPad turns each pad state in a table into the expected held levels and aim. Each
 * case builds a PadState through a helper, and ReadPad returns a PadReading. Held writes the
 * reading's levels as a string of letters, and the test compares that string and the aims flag,
 * plus the aim point only for aiming cases.
 */
#include "controls/pad_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/controls/pad_states.h"

namespace {
// The levels a reading holds, as letters: U L D R thrust, F fire, 1 2 guns, S the space bar.
std::string Held(const CInput::PadLevels& levels) {
  // Letters are appended in a fixed order, so the string depends only on which levels are held:
  // D-pad down with left reads "LD", not "DL".
  std::string held;
  if (levels.up) held += 'U';
  if (levels.left) held += 'L';
  if (levels.down) held += 'D';
  if (levels.right) held += 'R';
  if (levels.fire) held += 'F';
  if (levels.freezeGun) held += '1';
  if (levels.plasmaGun) held += '2';
  if (levels.space) held += 'S';
  return held;
}

// A state with only the right trigger moved; the value is narrowed to int16, so cases keep within
// -32768..32767.
PadState Trigger(int value) {
  PadState state;
  state.rightTrigger = static_cast<std::int16_t>(value);
  return state;
}

// Applies a setter, usually a lambda, to a default state so a table row can set any mix of buttons
// inline.
template <typename Set>
PadState With(Set set) {
  PadState state;
  set(state);
  return state;
}

// One table row: held is the string Held should give, and aimX, aimY are checked only when aims is
// true.
struct PadCase {
  const char* name;
  PadState state;
  const char* held;
  bool aims;
  int aimX;
  int aimY;
};

// Slanted aims follow the stick's direction scaled to 160 pixels: for (32767, 16384) the length is
// about 36634, so x = 320 + 160 × 0.894 ≈ 463 and y = 240 + 160 × 0.447 ≈ 311.6, which rounds to
// 312.
const PadCase kPadCases[] = {
    {"at rest", PadState(), "", false, 0, 0},
    // Thrust: each axis of the left stick on its own, beyond a quarter of its travel.
    {"left stick right at the dead zone's edge", LeftStick(8192, 0), "", false, 0, 0},
    {"left stick right beyond the dead zone", LeftStick(8193, 0), "R", false, 0, 0},
    {"left stick left at the dead zone's edge", LeftStick(-8192, 0), "", false, 0, 0},
    {"left stick left beyond the dead zone", LeftStick(-8193, 0), "L", false, 0, 0},
    {"left stick up beyond the dead zone", LeftStick(0, -8193), "U", false, 0, 0},
    {"left stick down beyond the dead zone", LeftStick(0, 8193), "D", false, 0, 0},
    {"left stick fully up and left", LeftStick(-32768, -32768), "UL", false, 0, 0},
    {"left stick slanted down-right", LeftStick(20000, 20000), "DR", false, 0, 0},
    {"left stick slanted with one axis in the dead zone", LeftStick(30000, 6000), "R", false, 0,
     0},
    {"D-pad up and right", With([](PadState& s) { s.dpadUp = s.dpadRight = true; }), "UR",
     false, 0, 0},
    {"D-pad down and left", With([](PadState& s) { s.dpadDown = s.dpadLeft = true; }), "LD",
     false, 0, 0},
    // Fire, guns, Start.
    {"right trigger at the dead zone's edge", Trigger(8192), "", false, 0, 0},
    {"right trigger beyond the dead zone", Trigger(8193), "F", false, 0, 0},
    {"A", With([](PadState& s) { s.a = true; }), "F", false, 0, 0},
    {"left shoulder", With([](PadState& s) { s.leftShoulder = true; }), "1", false, 0, 0},
    {"right shoulder", With([](PadState& s) { s.rightShoulder = true; }), "2", false, 0, 0},
    {"Start", With([](PadState& s) { s.start = true; }), "S", false, 0, 0},
    {"Back holds nothing", With([](PadState& s) { s.back = true; }), "", false, 0, 0},
    // Aim: the right stick's direction at 160 pixels from the centre (320, 240).
    {"right stick fully right", RightStick(32767, 0), "", true, 480, 240},
    {"right stick fully up", RightStick(0, -32768), "", true, 320, 80},
    {"right stick down-left", RightStick(-23170, 23170), "", true, 207, 353},
    {"right stick just beyond the dead zone aims as far", RightStick(0, 8193), "", true, 320,
     400},
    {"right stick slanted, to the nearest pixel", RightStick(32767, 16384), "", true, 463, 312},
    {"right stick slanted back, to the nearest pixel", RightStick(-32767, -16384), "", true, 177,
     168},
    {"right stick at the dead zone's edge", RightStick(8192, 0), "", false, 0, 0},
    // The aim's dead zone is measured along the slant: each axis alone is inside it here.
    {"right stick slanted beyond the dead zone", RightStick(6000, 6000), "", true, 433, 353},
    {"right stick slanted inside the dead zone", RightStick(5000, 5000), "", false, 0, 0},
    {"the right stick moves no ship", RightStick(32767, 32767), "", true, 433, 353},
};
}  // namespace

TEST(PadMapping, StatesGiveTheirLevelsAndAim) {
  for (const PadCase& c : kPadCases) {
    // Every row runs inside one test, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    const PadReading reading = ReadPad(c.state);
    EXPECT_EQ(Held(reading.levels), c.held);
    EXPECT_EQ(reading.aims, c.aims);
    // Rows that expect no aim carry 0, 0 as filler, so the aim point is compared only when aiming
    // is expected.
    if (c.aims) {
      EXPECT_EQ(reading.aim.x, c.aimX);
      EXPECT_EQ(reading.aim.y, c.aimY);
    }
  }
}
