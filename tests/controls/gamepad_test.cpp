#include "controls/gamepad.h"

#include <gtest/gtest.h>

#include "controls/input.h"
#include "tests/controls/pad_states.h"

// What the pad does over several polls, fed states as Poll reads them; no pad needs to be there.
namespace {
// Feeds `state` `polls` times; returns the poll (1 for the first) that asked to quit, or 0.
int FeedFor(CGamepad& pad, CInput& input, const PadState& state, int polls) {
  int quitAt = 0;
  for (int poll = 1; poll <= polls; ++poll) {
    if (pad.Feed(state, input) && quitAt == 0) quitAt = poll;
  }
  return quitAt;
}

// A level that both a key (or the mouse button) and the pad hold.
struct SharedLevel {
  const char* name;
  void (CInput::*setKey)(bool);
  bool (CInput::*isHeld)() const;
  PadState padHolding;
};

const SharedLevel kSharedLevels[] = {
    {"up", &CInput::SetUp, &CInput::IsUpHeld, LeftStick(0, -32768)},
    {"left", &CInput::SetLeft, &CInput::IsLeftHeld, LeftStick(-32768, 0)},
    {"down", &CInput::SetDown, &CInput::IsDownHeld, LeftStick(0, 32767)},
    {"right", &CInput::SetRight, &CInput::IsRightHeld, LeftStick(32767, 0)},
    {"fire", &CInput::SetMouseButton, &CInput::IsMouseButtonHeld, Pressed(&PadState::a)},
    {"freeze gun", &CInput::SetKey1, &CInput::IsKey1Held, Pressed(&PadState::leftShoulder)},
    {"plasma gun", &CInput::SetKey2, &CInput::IsKey2Held, Pressed(&PadState::rightShoulder)},
};
}  // namespace

TEST(Gamepad, NeitherDeviceLetsGoOfWhatTheOtherHolds) {
  for (const SharedLevel& level : kSharedLevels) {
    SCOPED_TRACE(level.name);
    CInput input;
    input.Reset();
    CGamepad pad;
    // A key held while the pad rests, tick after tick.
    (input.*level.setKey)(true);
    FeedFor(pad, input, PadState(), 3);
    EXPECT_TRUE((input.*level.isHeld)()) << "a resting pad let go of a held key";
    // The pad holds while the key is let go.
    pad.Feed(level.padHolding, input);
    (input.*level.setKey)(false);
    EXPECT_TRUE((input.*level.isHeld)()) << "a key let go of what the pad holds";
    // Both let go.
    pad.Feed(PadState(), input);
    EXPECT_FALSE((input.*level.isHeld)());
  }
}

TEST(Gamepad, StartIsTheSpaceBarAndTogglesThePauseOncePerPress) {
  CInput input;
  input.Reset();
  CGamepad pad;
  const PadState start = Pressed(&PadState::start);
  pad.Feed(start, input);
  input.Update();
  EXPECT_TRUE(input.WasSpacePressed());
  EXPECT_TRUE(input.Take(CInput::kTogglePause));
  FeedFor(pad, input, start, 5);
  input.Update();
  EXPECT_FALSE(input.WasSpacePressed()) << "a held Start is one press";
  EXPECT_FALSE(input.Take(CInput::kTogglePause)) << "a held Start is one press";
  pad.Feed(PadState(), input);
  input.Update();
  pad.Feed(start, input);
  input.Update();
  EXPECT_TRUE(input.WasSpacePressed());
  EXPECT_TRUE(input.Take(CInput::kTogglePause));
}

TEST(Gamepad, BackHeldASecondQuitsAndAShorterPressPauses) {
  struct BackCase {
    const char* name;
    int heldPolls;
    int quitAt;  // 0: no quit
    bool pauseToggled;
  };
  const BackCase cases[] = {
      {"a tap", 1, 0, true},
      {"held just under a second", CGamepad::kQuitHoldPolls - 1, 0, true},
      {"held a second", CGamepad::kQuitHoldPolls, CGamepad::kQuitHoldPolls, false},
      {"held on after the quit", 3 * CGamepad::kQuitHoldPolls, CGamepad::kQuitHoldPolls, false},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    CInput input;
    input.Reset();
    CGamepad pad;
    EXPECT_EQ(FeedFor(pad, input, Pressed(&PadState::back), c.heldPolls), c.quitAt);
    EXPECT_FALSE(input.Take(CInput::kTogglePause)) << "paused while Back is still held";
    EXPECT_EQ(FeedFor(pad, input, PadState(), 2), 0);
    EXPECT_EQ(input.Take(CInput::kTogglePause), c.pauseToggled);
  }
}

TEST(Gamepad, WhicheverMovedLastSetsTheAim) {
  CInput input;
  input.Reset();
  input.SetMousePosition(10, 20);
  CGamepad pad;
  const auto pointer = [&input] {
    const Point at = input.GetMousePosition();
    return std::make_pair(at.x, at.y);
  };
  pad.Feed(RightStick(5000, 0), input);
  EXPECT_EQ(pointer(), std::make_pair(10, 20)) << "a stick in its dead zone moved the aim";
  pad.Feed(RightStick(32767, 0), input);
  EXPECT_EQ(pointer(), std::make_pair(480, 240));
  // The mouse moves while the stick stays where it is: the mouse has the aim.
  input.SetMousePosition(100, 150);
  FeedFor(pad, input, RightStick(32767, 0), 3);
  EXPECT_EQ(pointer(), std::make_pair(100, 150)) << "a stick held still took the mouse's aim";
  // The stick moves: it has the aim again.
  pad.Feed(RightStick(0, 32767), input);
  EXPECT_EQ(pointer(), std::make_pair(320, 400));
  // Let go, the last aim stays.
  FeedFor(pad, input, PadState(), 3);
  EXPECT_EQ(pointer(), std::make_pair(320, 400));
  // Pushed again the same way after a rest: a move.
  input.SetMousePosition(100, 150);
  pad.Feed(RightStick(0, 32767), input);
  EXPECT_EQ(pointer(), std::make_pair(320, 400));
}
