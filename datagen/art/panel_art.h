#pragma once

#include <cstdint>

#include "datagen/base/image.h"
#include "datagen/base/picture.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// "bomb.png", 256 x 256 with black as its key: the hidden bomb in the middle of its danger zone,
// which is its hit box.
Picture DrawBomb(TextPainter& text);

// The opaque pictures smaller than the window: each is a framed panel by design.

// "radar.png": the radar's frame round a plain, very dark screen that holds every pixel the game
// plots a radar dot on.
Image DrawRadar(TextPainter& text);
// The radar's colours (0xRRGGBB), for pictures that show it: its screen, the bright line right
// round the screen and the glow outside that.
inline constexpr std::uint32_t kRadarScreenColor = 0x001000;
inline constexpr std::uint32_t kRadarRimColor = 0x60F080;
inline constexpr std::uint32_t kRadarRimGlowColor = 0x1E8A3C;

// "arrow.png", 64 x 32: an arrow pointing right, towards the exit.
Image DrawExitArrow();

// "gameover2.png": the mission-complete banner, centred in the window where the game blits it.
Image DrawMissionComplete(TextPainter& text);

}  // namespace datagen
