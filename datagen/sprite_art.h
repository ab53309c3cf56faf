#pragma once

#include "datagen/canvas.h"
#include "datagen/image.h"
#include "datagen/text_painter.h"

namespace datagen {

// The colour-keyed pictures the game moves about the field.

// "player.png", 32 x 32, black key: the player's fighter, nose up.
Image DrawPlayer();
// "enemy.png", 32 x 32, black key: the enemy drone, round and spiky in reds and purples.
Image DrawEnemy();
// "ice.png", 32 x 32, black key: the freeze shot, an icy sparkle about 10 px across.
Image DrawIceShot();
// "bullet.png", 32 x 32, black key: the plasma shot, a hot ball about 10 px across.
Image DrawPlasmaShot();
// "asteroid8.png", 96 x 96, white key: a shaded, cratered rock.
Image DrawAsteroid();
// "blackhole.png", 64 x 64, black key: the enemy's shot, a dark swirl with a bright rim.
Image DrawBlackHole();
// "outpost.png", 256 x 256, black key: an enemy station seen from above.
Image DrawOutpost();
// "escape.png", 128 x 128, black key: the exit square's glowing outline.
Image DrawEscapeMarker(TextPainter& text);

// The player's fighter at any size, for the title and ending screens: the 32 x 32 drawing
// scaled by `scale` with its top-left corner at `offset`. Flames and their light go on `glow`,
// the ship itself on `body` (the two may be the same canvas).
void PaintPlayerShip(Canvas& body, Canvas& glow, Point offset, double scale);

}  // namespace datagen
