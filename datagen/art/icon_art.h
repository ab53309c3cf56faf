#pragma once

#include "datagen/paint/canvas.h"

namespace datagen {

// The square sizes, in pixels, the icon is drawn at for desktop menus, docks and software
// centres (the sizes of the freedesktop "hicolor" icon theme that such places ask for).
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

// The game's icon: the player's fighter, nose up, on a transparent square `size` pixels wide,
// drawn by the same code as "player.png" and scaled to fill the square but for a small margin.
// Where the sprite has its black colour key the icon has real transparency, and the engine
// flames' light fades out into it.
Canvas DrawIcon(int size);

}  // namespace datagen
