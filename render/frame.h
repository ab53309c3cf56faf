#pragma once

// The frame the game draws, whatever the size of the window that shows it, in pixels: the ship
// stands in its middle, the pointer is read in it, and every picture is placed on it.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kFrameCentreX = kFrameWidth / 2;
constexpr int kFrameCentreY = kFrameHeight / 2;
