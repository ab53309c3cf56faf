// The real programs in a real window on a private X server, played the way a player plays them:
// keys and the mouse go through the X server, so they pass every filter a player's do, and what
// each program shows is read back from its window.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/private_x_server.h"
#include "tests/support/program_window.h"
#include "tests/support/sdl_libraries.h"
#include "tests/support/text_check.h"
#include "tests/support/window_frames.h"

namespace {
using std::chrono::milliseconds;
using Frame = ProgramWindow::Frame;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kTextPoints = 16;  // the game's small font
constexpr int kTitleX = 50, kTitleY = 430, kTaskX = 50, kTaskY = 450;
constexpr int kWeaponX = 100, kWeaponY = 20;

// The radar's area, both corners included, and the colour of an outpost's dot on it.
constexpr int kRadarLeft = 280, kRadarTop = 20, kRadarRight = 358, kRadarBottom = 98;
constexpr std::uint32_t kOutpostDot = 0x00FFFF;

// The ship stands in the middle of the window; the pointer aims the gun from there.
constexpr int kMiddleX = 320, kMiddleY = 240;
constexpr int kAimX = 600;  // straight to the right of the ship

// A shift of the field this large, in window pixels, is the ship's flight, not noise.
constexpr int kClearShift = 8;

struct Program {
  const char* path;
  const char* title;
  const char* task;
  int outposts;        // cyan dots on the radar
  const char* corner;  // the figure the mission shows in its top-left corner, if any
  int cornerX, cornerY;
};

const Program kPrograms[] = {
    {VOIDFALL_PROGRAM, "Mission 2", "Task: Find the hidden bomb.", 0, nullptr, 0, 0},
    {VOIDFALL_OUTPOSTS_PROGRAM, "Mission 1",
     "Task: Destroy the four outposts indicated on the radar.", 4, "0", 15, 15},
    {VOIDFALL_ESCAPE_PROGRAM, "Mission 12", "Task: Escape!", 0, nullptr, 0, 0},
    {VOIDFALL_ARCADE_PROGRAM, "Arcade Mode: Try to get the best score!",
     "Enemies: 20 points, Asteroids: 5 points", 0, "0", 50, 50},
};

::testing::AssertionResult ShowsLine(const Frame& frame, const char* text, int x, int y) {
  return ShowsText([&](int px, int py) { return frame.Pixel(px, py); }, kTextPoints, text, kWhite,
                   x, y);
}

bool ShowsMission(const Frame& frame, const Program& program) {
  return ShowsLine(frame, program.title, kTitleX, kTitleY) &&
         ShowsLine(frame, program.task, kTaskX, kTaskY);
}

int OutpostDots(const Frame& frame) {
  int dots = 0;
  for (int y = kRadarTop; y <= kRadarBottom; ++y) {
    for (int x = kRadarLeft; x <= kRadarRight; ++x) dots += frame.Pixel(x, y) == kOutpostDot;
  }
  return dots;
}

// A private X server for one test, and the font library to read the window's texts with.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    if (TTF_WasInit()) TTF_Quit();
  }

  // Waits for the program's window and its first frame of play; false after saying what was
  // missing.
  bool Start(ProgramWindow& game, const Program& program, Frame* frame) {
    if (!game.FindWindow(kStartLimit)) {
      ADD_FAILURE() << "no window; the program said:\n" << game.Output();
      return false;
    }
    if (!game.WaitUntilShown([&](const Frame& shown) { return ShowsMission(shown, program); },
                             kStartLimit, frame)) {
      ADD_FAILURE() << "the mission's lines never showed; the program said:\n" << game.Output();
      return false;
    }
    return true;
  }

  PrivateXServer server;
};
}  // namespace

// Each program shows its own mission: its two lines, an outpost's dot on the radar for each
// outpost, the figure in its corner. Then the player plays it: 2 and 1 change the weapon line, a
// click sends a plasma shot towards the pointer, holding the thrust to the right makes the field
// flow to the left, and the window's close button ends the program with status 0. On both SDL 1.2
// libraries.
TEST_F(RealWindowTest, EachProgramShowsItsMissionAndAnswersTheKeysAndTheMouse) {
  const KeyedPicture shot = LoadKeyedPicture("bullet.png");
  ASSERT_FALSE(shot.pixels.empty()) << "bullet.png";
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const Program& program : kPrograms) {
      SCOPED_TRACE(testing::Message() << library.name << ", " << program.path);
      ProgramWindow game(server, program.path, RealWindowSettings(library));
      Frame frame;
      if (!Start(game, program, &frame)) continue;
      EXPECT_EQ(OutpostDots(frame), program.outposts);
      if (program.corner) {
        EXPECT_TRUE(ShowsLine(frame, program.corner, program.cornerX, program.cornerY));
      }
      EXPECT_TRUE(ShowsLine(frame, "Using: Freeze Gun", kWeaponX, kWeaponY));

      // Keys are held until their effect shows: the game reads them once a tick.
      auto holdUntilShown = [&](const char* key, const std::function<bool(const Frame&)>& shows) {
        game.Key(key, true);
        const bool shown = game.WaitUntilShown(shows, kSeeLimit);
        game.Key(key, false);
        return shown;
      };
      EXPECT_TRUE(holdUntilShown("2", [](const Frame& shown) {
        return ShowsLine(shown, "Using: Plasma Gun", kWeaponX, kWeaponY);
      })) << "2 picks the plasma gun";

      game.MovePointer(kAimX, kMiddleY);
      game.Button(1, true);
      std::pair<int, int> shotAt{-1, -1};
      EXPECT_TRUE(game.WaitUntilShown(
          [&](const Frame& shown) {
            shotAt = FindPicture(shown, shot);
            return shotAt.first > kMiddleX;
          },
          kSeeLimit))
          << "a plasma shot to the right of the ship";
      game.Button(1, false);
      EXPECT_NEAR(shotAt.second, kMiddleY, shot.height) << "the shot flies towards the pointer";

      EXPECT_TRUE(holdUntilShown("1", [](const Frame& shown) {
        return ShowsLine(shown, "Using: Freeze Gun", kWeaponX, kWeaponY);
      })) << "1 picks the freeze gun";

      const Frame before = game.Capture();
      int shift = 0;
      EXPECT_TRUE(holdUntilShown("d", [&](const Frame& shown) {
        shift = StarShift(before, shown);
        return shift <= -kClearShift;
      })) << "thrusting right, the stars flow left; the last shift was " << shift;

      game.RequestClose();
      EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
    }
  }
}

// Esc and Q each end every program with status 0 at once, from the first frame of play, on both
// SDL 1.2 libraries.
TEST_F(RealWindowTest, EscAndQEachEndEveryProgram) {
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const Program& program : kPrograms) {
      for (const char* key : {"Escape", "q"}) {
        SCOPED_TRACE(testing::Message() << library.name << ", " << program.path << ", " << key);
        ProgramWindow game(server, program.path, RealWindowSettings(library));
        if (!Start(game, program, nullptr)) continue;
        game.Key(key, true);
        game.Key(key, false);
        EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
      }
    }
  }
}
