/*
 * Tests how CInput turns key levels into per-tick events. Set calls record a level, and each
 * Update compares the space bar's level with the one seen at the previous Update, so a press is
 * reported only in the tick where the level rises. Reset clears every level and that latch but
 * leaves the pointer where it was.
 */
#include "controls/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The space bar's level seen at each tick (after the events between ticks), and whether a press
// must be reported in that tick.
struct SpaceCase {
  const char* name;
  // Indexed in step with heldAtTick, so both lists must be the same length.
  std::vector<bool> heldAtTick;
  std::vector<bool> pressedAtTick;
};

const SpaceCase kSpaceCases[] = {
    {"held for many ticks is one press", {true, true, true, true}, {true, false, false, false}},
    {"released for a tick then held again is a new press",
     {true, true, false, true, true},
     {true, false, false, true, false}},
    {"never held", {false, false}, {false, false}},
};
}  // namespace

TEST(Input, SpaceBarIsPressedInOneTickPerHold) {
  for (const SpaceCase& c : kSpaceCases) {
    SCOPED_TRACE(c.name);
    CInput input;
    input.Reset();
    for (size_t tick = 0; tick < c.heldAtTick.size(); ++tick) {
      input.SetSpace(c.heldAtTick[tick]);
      input.Update();
      EXPECT_EQ(input.WasSpacePressed(), c.pressedAtTick[tick]) << "tick " << tick;
    }
  }
}

TEST(Input, PressAndReleaseBetweenTwoTicksIsNotSeen) {
  CInput input;
  input.Reset();
  input.Update();
  input.SetSpace(true);
  // Update sees only the level at that moment, so a press let go before it leaves nothing.
  input.SetSpace(false);
  input.Update();
  EXPECT_FALSE(input.WasSpacePressed());
}

TEST(Input, ResetClearsEveryLevelButKeepsThePointer) {
  CInput input;
  input.SetMousePosition(17, 402);
  input.SetUp(true);
  input.SetLeft(true);
  input.SetDown(true);
  input.SetRight(true);
  input.SetKey1(true);
  input.SetKey2(true);
  input.SetMouseButton(true);
  input.SetSpace(true);
  // Latches the held bar first, so the later fresh press proves Reset cleared the latch.
  input.Update();
  input.Reset();
  EXPECT_FALSE(input.IsUpHeld() || input.IsLeftHeld() || input.IsDownHeld() ||
               input.IsRightHeld() || input.IsKey1Held() || input.IsKey2Held() ||
               input.IsMouseButtonHeld() || input.WasSpacePressed());
  EXPECT_EQ(input.GetMousePosition().x, 17);
  EXPECT_EQ(input.GetMousePosition().y, 402);
  // The latch went too: the bar held again is a fresh press.
  input.SetSpace(true);
  input.Update();
  EXPECT_TRUE(input.WasSpacePressed());
}
