#pragma once

#include "render/frame.h"

// The view follows the ship: the ship's 32 by 32 picture always sits in the middle of the frame,
// its top-left corner at (304, 224), and a world point (wx, wy) is shown at
// (wx - ship x + 304, wy - ship y + 224), computed in floating point and cut towards zero.
constexpr int kShipPictureHalf = 16;  // pixels
constexpr int kShipWindowX = kFrameCentreX - kShipPictureHalf;
constexpr int kShipWindowY = kFrameCentreY - kShipPictureHalf;

// Window column of world x.
inline int ViewX(float worldX, float shipX) {
  return static_cast<int>(worldX - shipX + static_cast<float>(kShipWindowX));
}

// Window row of world y.
inline int ViewY(float worldY, float shipY) {
  return static_cast<int>(worldY - shipY + static_cast<float>(kShipWindowY));
}
