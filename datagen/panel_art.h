#pragma once

#include "datagen/image.h"
#include "datagen/text_painter.h"

namespace datagen {

// The opaque pictures smaller than the window: each is a framed panel by design.

// "bomb.png", 256 x 256: the hidden bomb in the middle of its danger zone, which is its hit box.
Image DrawBomb(TextPainter& text);

// "radar.png": the radar's frame round a plain, very dark screen that holds every pixel the game
// plots a radar dot on.
Image DrawRadar(TextPainter& text);

// "arrow.png", 64 x 32: an arrow pointing right, towards the exit.
Image DrawExitArrow();

// "gameover2.png": the mission-complete banner, centred in the window where the game blits it.
Image DrawMissionComplete(TextPainter& text);

}  // namespace datagen
