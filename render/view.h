#pragma once

// The view follows the ship: the ship's picture always sits at window (304, 224), the middle of
// the window for a 32 by 32 picture, and a world point (wx, wy) is shown at
// (wx - ship x + 304, wy - ship y + 224), computed in floating point and cut towards zero.
constexpr int kShipWindowX = 304;
constexpr int kShipWindowY = 224;

// Window column of world x.
inline int ViewX(float worldX, float shipX) {
  return static_cast<int>(worldX - shipX + static_cast<float>(kShipWindowX));
}

// Window row of world y.
inline int ViewY(float worldY, float shipY) {
  return static_cast<int>(worldY - shipY + static_cast<float>(kShipWindowY));
}
