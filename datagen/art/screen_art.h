#pragma once

#include "datagen/base/image.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// The full-window pictures, 640 x 480, opaque: the game shows one and waits for a key.

// "titlescreen.png": the game's name over a planet, the fighter climbing away from it.
Image DrawTitleScreen(TextPainter& text);
// "mission1.png": Mission 1's briefing: destroy the four outposts shown on the radar.
Image DrawMission1Briefing(TextPainter& text);
// "mission2.png": Mission 2's briefing: find the hidden bomb by its beeps and freeze it.
Image DrawMission2Briefing(TextPainter& text);
// "ENDING.png": the ship has escaped.
Image DrawEnding(TextPainter& text);

}  // namespace datagen
