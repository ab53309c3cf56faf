#pragma once

#include "datagen/base/picture.h"
#include "datagen/paint/canvas.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// The colour-keyed pictures the game moves about the field. Each is drawn against the key the game
// sets for it (white for the asteroid, black for the others), and the picture carries that key.

// "player.png", 32 x 32: the player's fighter, nose up.
Picture DrawPlayer();
// "enemy.png", 32 x 32: the enemy drone, round and spiky in reds and purples.
Picture DrawEnemy();
// "ice.png", 32 x 32: the freeze shot, an icy sparkle about 10 px across.
Picture DrawIceShot();
// "bullet.png", 32 x 32: the plasma shot, a hot ball about 10 px across.
Picture DrawPlasmaShot();
// "asteroid8.png", 96 x 96: a shaded, cratered rock.
Picture DrawAsteroid();
// "blackhole.png", 64 x 64: the enemy's shot, a dark swirl with a bright rim.
Picture DrawBlackHole();
// "outpost.png", 256 x 256: an enemy station seen from above.
Picture DrawOutpost();
// "escape.png", 128 x 128: the exit square's glowing outline.
Picture DrawEscapeMarker(TextPainter& text);

// The player's fighter at any size, for the title and ending screens: the 32 x 32 drawing
// scaled by `scale` with its top-left corner at `offset`. Flames and their light go on `glow`,
// the ship itself on `body` (the two may be the same canvas).
void PaintPlayerShip(Canvas& body, Canvas& glow, Point offset, double scale);

}  // namespace datagen
