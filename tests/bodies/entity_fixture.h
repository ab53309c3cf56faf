#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "bodies/asteroid.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"

// What the entity tests share: the real SDL window, the game's globals as a fresh program has
// them, the ship resting at a known place, and fifteen asteroids parked where nothing meets them.
class EntityTest : public ::testing::Test {
 protected:
  // Where the ship rests unless a test moves it; world pixels.
  static constexpr float kShipX = 1000.0f;
  static constexpr float kShipY = 1000.0f;

  void SetUp() override { StartGame(kStateMission2); }

  // Puts the globals back for `state`, starts the ship afresh at (kShipX, kShipY) at rest, and
  // parks the asteroids far off the field with no velocity.
  void StartGame(int state);

  // The table the level hands to Update calls.
  CAsteroid* const* Asteroids() const { return m_asteroidTable; }
  CAsteroid& AsteroidAt(int index) { return m_asteroids[index]; }

 private:
  CAsteroid m_asteroids[kAsteroidCount];
  CAsteroid* m_asteroidTable[kAsteroidCount] = {};
};

// Fills the whole window with one colour (0xRRGGBB), so that what an entity draws stands out and
// a picture's transparent pixels show the background.
void FillScreen(std::uint32_t colour);

// Succeeds when the window shows `file` with its top-left corner at window (x, y) over a window
// filled with `background`, pixels of colour `key` left transparent (no key when keyed is false),
// and the ring of pixels just round the picture still shows the background. Fails when the
// picture cannot be loaded or would show nothing.
::testing::AssertionResult ShowsPicture(const char* file, bool keyed, std::uint32_t key, int x,
                                        int y, std::uint32_t background);

// A window pixel of `file` drawn at (x, y) over `background` that differs from the background,
// found by scanning from the picture's middle; false when there is none.
bool FindShownPixel(const char* file, bool keyed, std::uint32_t key, int x, int y,
                    std::uint32_t background, int* windowX, int* windowY);
