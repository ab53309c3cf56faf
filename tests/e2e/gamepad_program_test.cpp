// The whole program's life with a pad: RunGame finds the pad at start-up, reads it every pass of
// its loop and ends when Back has been held for a second. A program of its own, since RunGame
// starts and stops SDL itself.
#include <gtest/gtest.h>

#include <string>

#include "app/game_main.h"
#include "tests/e2e/virtual_pad.h"

namespace {
constexpr int kMission1 = 4;
constexpr int kExitSuccess = 0;
}  // namespace

TEST(GamepadProgram, BackHeldASecondEndsTheGame) {
  std::string why;
  if (!CVirtualPad::Possible(&why)) GTEST_SKIP() << why;
  CVirtualPad pad;
  ASSERT_TRUE(pad.Attach()) << "SDL 2 refused a virtual pad: " << pad.Error();
  pad.SetButton(CVirtualPad::kBack, true);
  // A game that does not read its pad plays on until the test's time runs out.
  EXPECT_EQ(RunGame(kMission1), kExitSuccess);
}
