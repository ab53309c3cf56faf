#pragma once

namespace datagen {

// The game's window, pixels: the full-window pictures fill it, the others are placed in it.
inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;

}  // namespace datagen
