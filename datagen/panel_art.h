#pragma once

#include "datagen/image.h"
#include "datagen/text_painter.h"

namespace datagen {

// The opaque pictures smaller than the window: each is a framed panel by design.

// "bomb.png", 128 x 64: the hidden bomb on its plate.
Image DrawBomb(TextPainter& text);

// "radar.png", 94 x 98: the radar's frame. The game blits it at window (272, 10) and puts
// single-pixel dots on window pixels (280..357, 20..97): picture pixels (8..85, 10..87), which
// are all one plain, very dark colour.
Image DrawRadar(TextPainter& text);
inline constexpr int kRadarScreenLeft = 8;  // picture pixels, inclusive
inline constexpr int kRadarScreenTop = 10;
inline constexpr int kRadarScreenRight = 85;
inline constexpr int kRadarScreenBottom = 87;
inline constexpr std::uint32_t kRadarScreenColor = 0x001000;

// "arrow.png", 64 x 32: an arrow pointing right, towards the exit.
Image DrawExitArrow();

// "gameover2.png", 320 x 120: the mission-complete banner.
Image DrawMissionComplete(TextPainter& text);

}  // namespace datagen
