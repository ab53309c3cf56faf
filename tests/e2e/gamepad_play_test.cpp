// The game played with a gamepad through the real libraries: a virtual pad attached in SDL 2,
// found by the compatibility layer in its game-controller mode, read by the game's CGamepad and
// fed to the real engine. Each case attaches its pad before the game starts its joystick
// subsystem, which looks for pads only then.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/engine.h"
#include "bodies/enemy.h"
#include "bodies/player.h"
#include "controls/gamepad.h"
#include "controls/input.h"
#include "tests/e2e/virtual_pad.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_harness.h"
#include "tests/support/scripted_game.h"

namespace {
constexpr int kMission1 = 4;
constexpr int kTitleScreen = 0;
constexpr int kFullTilt = 32767;
constexpr int kDiagonalTilt = 23170;  // full tilt on both axes of a stick: 32767 / sqrt(2)

// The levels the input holds, as letters: U L D R thrust, F fire, 1 2 guns.
std::string Held(const CInput& input) {
  std::string held;
  if (input.IsUpHeld()) held += 'U';
  if (input.IsLeftHeld()) held += 'L';
  if (input.IsDownHeld()) held += 'D';
  if (input.IsRightHeld()) held += 'R';
  if (input.IsMouseButtonHeld()) held += 'F';
  if (input.IsKey1Held()) held += '1';
  if (input.IsKey2Held()) held += '2';
  return held;
}

class GamepadPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!CVirtualPad::Possible(&why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    m_gamepad.Close();
    m_pad.Detach();
  }

  // Attaches the virtual pad, then starts the game's joystick subsystem, which finds it.
  void AttachPad() {
    ASSERT_TRUE(m_pad.Attach()) << "SDL 2 refused a virtual pad: " << m_pad.Error();
  }
  void OpenGamepad() { m_gamepad.Open(); }

  CVirtualPad m_pad;
  CGamepad m_gamepad;
};

// One stretch of a flight: what the pad does, and what the keys and the mouse do to the same end.
struct Stretch {
  int ticks;
  int moveX, moveY;  // -1, 0 or 1: thrust left or right, up or down
  bool dpad;         // the pad thrusts with the D-pad rather than the left stick
  int stickX, stickY;  // the right stick; 0, 0 lets it go
  int aimX, aimY;      // where the mouse then points, frame pixels; -1: it stays
  bool fire;
  bool byTrigger;  // the pad fires with the right trigger rather than A
  int gun;         // 1: the freeze gun (left shoulder, key 1), 2: the plasma gun; 0: neither
};

// A short flight and fight: the ship flies towards an enemy, takes the plasma gun, fires at it
// while it comes, flies off slanting while firing the other way, switches to the freeze gun, and
// rests.
const Stretch kFlight[] = {
    {12, 1, 0, false, kFullTilt, 0, 480, 240, false, false, 0},
    {3, 0, 0, false, 0, 0, -1, -1, false, false, 2},
    {25, 0, 0, false, kFullTilt, 0, 480, 240, true, false, 0},
    {15, -1, -1, true, -kDiagonalTilt, kDiagonalTilt, 207, 353, true, true, 0},
    {10, 0, 1, false, 0, 0, -1, -1, true, false, 1},
    {10, -1, 1, false, 0, -kFullTilt, 320, 80, false, false, 0},
    {10, 0, 0, false, 0, 0, -1, -1, false, false, 0},
};

// The enemy the flight fights, set down ahead of the ship, and the rest of the field parked.
void SetTheScene(CGameHarness& game) {
  game.ParkBodies();
  CEnemy& enemy = game.Enemy(0);
  enemy.SetX(game.Player().GetX() + 250.0f);
  enemy.SetY(game.Player().GetY());
}

void PressKey(CGameHarness& game, SDLKey key, bool held, bool wasHeld) {
  if (held != wasHeld) game.Key(key, held);
}

// The flight with the keys and the mouse; the world's digest after each tick. With `gamepad`, the
// pad is read before each tick as the game's loop reads it.
std::vector<std::uint64_t> FlyWithKeys(CGamepad* gamepad = nullptr) {
  CGameHarness game(kMission1);
  SetTheScene(game);
  std::vector<std::uint64_t> digests;
  Stretch was{0, 0, 0, false, 0, 0, 320, 240, false, false, 0};
  for (const Stretch& s : kFlight) {
    PressKey(game, SDLK_a, s.moveX < 0, was.moveX < 0);
    PressKey(game, SDLK_d, s.moveX > 0, was.moveX > 0);
    PressKey(game, SDLK_w, s.moveY < 0, was.moveY < 0);
    PressKey(game, SDLK_s, s.moveY > 0, was.moveY > 0);
    PressKey(game, SDLK_1, s.gun == 1, was.gun == 1);
    PressKey(game, SDLK_2, s.gun == 2, was.gun == 2);
    const int aimX = s.aimX >= 0 ? s.aimX : was.aimX;
    const int aimY = s.aimX >= 0 ? s.aimY : was.aimY;
    if (s.aimX >= 0) game.MovePointer(aimX, aimY);
    if (s.fire != was.fire) game.Button(s.fire, aimX, aimY);
    was = s;
    was.aimX = aimX;
    was.aimY = aimY;
    for (int tick = 0; tick < s.ticks; ++tick) {
      if (gamepad) gamepad->Poll(game.Input());
      game.Tick();
      digests.push_back(WorldDigest(game));
    }
  }
  return digests;
}

std::vector<std::uint64_t> FlyWithPad(CVirtualPad& pad, CGamepad& gamepad, int* enemyHealth) {
  CGameHarness game(kMission1);
  SetTheScene(game);
  std::vector<std::uint64_t> digests;
  for (const Stretch& s : kFlight) {
    pad.Rest();
    if (s.dpad) {
      pad.SetButton(CVirtualPad::kDpadLeft, s.moveX < 0);
      pad.SetButton(CVirtualPad::kDpadRight, s.moveX > 0);
      pad.SetButton(CVirtualPad::kDpadUp, s.moveY < 0);
      pad.SetButton(CVirtualPad::kDpadDown, s.moveY > 0);
    } else {
      pad.SetAxis(CVirtualPad::kLeftX, s.moveX * kFullTilt);
      pad.SetAxis(CVirtualPad::kLeftY, s.moveY * kFullTilt);
    }
    pad.SetAxis(CVirtualPad::kRightX, s.stickX);
    pad.SetAxis(CVirtualPad::kRightY, s.stickY);
    if (s.fire && s.byTrigger) pad.SetAxis(CVirtualPad::kRightTrigger, kFullTilt);
    if (s.fire && !s.byTrigger) pad.SetButton(CVirtualPad::kA, true);
    pad.SetButton(CVirtualPad::kLeftShoulder, s.gun == 1);
    pad.SetButton(CVirtualPad::kRightShoulder, s.gun == 2);
    for (int tick = 0; tick < s.ticks; ++tick) {
      gamepad.Poll(game.Input());
      game.Tick();
      digests.push_back(WorldDigest(game));
    }
  }
  *enemyHealth = game.Enemy(0).IsAlive() ? game.Enemy(0).GetHealth() : 0;
  return digests;
}

// A state of the pad, set through SDL 2, against the levels and the aim the game reads from it.
struct LibraryCase {
  const char* name;
  std::vector<std::pair<CVirtualPad::Axis, int>> axes;
  std::vector<CVirtualPad::Button> buttons;
  const char* held;
  bool spaceHeld;
  int pointerX, pointerY;  // where the aim is after the poll; it starts at (1, 1)
};

const LibraryCase kLibraryCases[] = {
    {"at rest", {}, {}, "", false, 1, 1},
    {"left stick right at the dead zone's edge", {{CVirtualPad::kLeftX, 8192}}, {}, "", false, 1,
     1},
    {"left stick right beyond the dead zone", {{CVirtualPad::kLeftX, 8193}}, {}, "R", false, 1, 1},
    {"left stick up and left",
     {{CVirtualPad::kLeftX, -kFullTilt}, {CVirtualPad::kLeftY, -kFullTilt}}, {}, "UL", false, 1,
     1},
    {"left stick down", {{CVirtualPad::kLeftY, kFullTilt}}, {}, "D", false, 1, 1},
    {"D-pad up", {}, {CVirtualPad::kDpadUp}, "U", false, 1, 1},
    {"D-pad down and right", {}, {CVirtualPad::kDpadDown, CVirtualPad::kDpadRight}, "DR", false, 1,
     1},
    {"D-pad left", {}, {CVirtualPad::kDpadLeft}, "L", false, 1, 1},
    {"right trigger pulled", {{CVirtualPad::kRightTrigger, kFullTilt}}, {}, "F", false, 1, 1},
    {"left trigger pulled fires nothing", {{CVirtualPad::kLeftTrigger, kFullTilt}}, {}, "", false,
     1, 1},
    {"A", {}, {CVirtualPad::kA}, "F", false, 1, 1},
    {"left shoulder", {}, {CVirtualPad::kLeftShoulder}, "1", false, 1, 1},
    {"right shoulder", {}, {CVirtualPad::kRightShoulder}, "2", false, 1, 1},
    {"Start", {}, {CVirtualPad::kStart}, "", true, 1, 1},
    {"Back holds nothing", {}, {CVirtualPad::kBack}, "", false, 1, 1},
    {"right stick right", {{CVirtualPad::kRightX, kFullTilt}}, {}, "", false, 480, 240},
    {"right stick down and left",
     {{CVirtualPad::kRightX, -kDiagonalTilt}, {CVirtualPad::kRightY, kDiagonalTilt}}, {}, "",
     false, 207, 353},
    {"right stick in its dead zone", {{CVirtualPad::kRightY, -8000}}, {}, "", false, 1, 1},
};
}  // namespace

TEST_F(GamepadPlay, PadStatesThroughTheLibraryGiveTheirLevelsAndAim) {
  AttachPad();
  CGameHarness game(kMission1);  // SDL 1.2 started after the pad is there
  OpenGamepad();
  ASSERT_TRUE(m_gamepad.HasPad()) << "the compatibility layer found no game controller";
  for (const LibraryCase& c : kLibraryCases) {
    SCOPED_TRACE(c.name);
    CInput input;
    input.Reset();
    m_pad.Rest();
    m_gamepad.Poll(input);  // a poll at rest between the cases
    input.SetMousePosition(1, 1);
    for (const auto& [axis, value] : c.axes) m_pad.SetAxis(axis, value);
    for (CVirtualPad::Button button : c.buttons) m_pad.SetButton(button, true);
    m_gamepad.Poll(input);
    EXPECT_EQ(Held(input), c.held);
    input.Update();
    EXPECT_EQ(input.WasSpacePressed(), c.spaceHeld);
    const Point pointer = input.GetMousePosition();
    EXPECT_EQ(std::make_pair(pointer.x, pointer.y), std::make_pair(c.pointerX, c.pointerY));
  }
}

TEST_F(GamepadPlay, AFlightAndFightWithThePadIsTheSameAsWithKeysAndMouse) {
  AttachPad();
  const std::vector<std::uint64_t> withKeys = FlyWithKeys();
  OpenGamepad();
  ASSERT_TRUE(m_gamepad.HasPad());
  int enemyHealth = 0;
  const std::vector<std::uint64_t> withPad = FlyWithPad(m_pad, m_gamepad, &enemyHealth);
  ASSERT_EQ(withPad.size(), withKeys.size());
  for (size_t tick = 0; tick < withKeys.size(); ++tick) {
    ASSERT_EQ(withPad[tick], withKeys[tick]) << "the worlds part at tick " << tick + 1;
  }
  // The flight met its enemy: the plasma gun's shots hit it.
  CGameHarness untouched(kMission1);
  SetTheScene(untouched);
  EXPECT_LT(enemyHealth, untouched.Enemy(0).GetHealth());
}

// On both libraries.
TEST(GamepadAbsent, NoPadLeavesThePlayAsItWas) {
  const std::vector<std::uint64_t> alone = FlyWithKeys();
  CGamepad gamepad;
  gamepad.Open();
  EXPECT_FALSE(gamepad.HasPad());
  EXPECT_EQ(FlyWithKeys(&gamepad), alone) << "no pad, yet the play changed";
}

TEST_F(GamepadPlay, ARestingPadLeavesThePlayAsItWas) {
  const std::vector<std::uint64_t> alone = FlyWithKeys();
  // Read every tick, it lets go of none of the keys and moves no aim.
  AttachPad();
  OpenGamepad();
  ASSERT_TRUE(m_gamepad.HasPad());
  EXPECT_EQ(FlyWithKeys(&m_gamepad), alone) << "a resting pad changed the play";
}

TEST_F(GamepadPlay, StartAndBackPauseMoveOnAndQuit) {
  AttachPad();
  CGameHarness game(kTitleScreen);
  OpenGamepad();
  ASSERT_TRUE(m_gamepad.HasPad());
  CInput& input = game.Input();
  const auto poll = [&] { return m_gamepad.Poll(input); };
  // On the title screen Start moves on, as the space bar does.
  m_pad.SetButton(CVirtualPad::kStart, true);
  poll();
  game.Tick();
  EXPECT_EQ(game.State(), kMission1);
  EXPECT_FALSE(game.Engine().IsPaused()) << "Start on a screen paused the play after it";
  m_pad.SetButton(CVirtualPad::kStart, false);
  poll();
  game.Tick();
  // In play Start pauses, and again goes on.
  for (bool paused : {true, false}) {
    m_pad.SetButton(CVirtualPad::kStart, true);
    poll();
    game.Tick();
    EXPECT_EQ(game.Engine().IsPaused(), paused);
    m_pad.SetButton(CVirtualPad::kStart, false);
    poll();
    game.Tick();
  }
  // Back tapped pauses; held a second it asks to quit, whatever else.
  m_pad.SetButton(CVirtualPad::kBack, true);
  EXPECT_FALSE(poll());
  m_pad.SetButton(CVirtualPad::kBack, false);
  EXPECT_FALSE(poll());
  game.Tick();
  EXPECT_TRUE(game.Engine().IsPaused());
  m_pad.SetButton(CVirtualPad::kBack, true);
  int quitAt = 0;
  for (int polls = 1; polls <= 2 * CGamepad::kQuitHoldPolls && quitAt == 0; ++polls) {
    if (poll()) quitAt = polls;
    game.Tick();
  }
  EXPECT_EQ(quitAt, CGamepad::kQuitHoldPolls);
}

TEST_F(GamepadPlay, ReadingThePadAllocatesNothing) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "this build cannot count allocations";
  AttachPad();
  CGameHarness game(kMission1);
  OpenGamepad();
  ASSERT_TRUE(m_gamepad.HasPad());
  m_pad.SetAxis(CVirtualPad::kLeftX, kFullTilt);
  m_pad.SetAxis(CVirtualPad::kRightY, kFullTilt);
  m_pad.SetButton(CVirtualPad::kA, true);
  m_gamepad.Poll(game.Input());  // a first reading may set up what the library keeps
  allocation_counter::Start();
  for (int poll = 0; poll < 100; ++poll) {
    m_pad.SetAxis(CVirtualPad::kRightX, poll * 300);
    m_gamepad.Poll(game.Input());
  }
  EXPECT_EQ(allocation_counter::Stop(), 0);
}
