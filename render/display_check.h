#pragma once

#include <cstddef>

// Whether the display the game's window would open on answers, asked before SDL starts its video.
// Without one SDL falls back by itself on a driver that shows no window, and the classic SDL 1.2
// library's text-mode driver then takes the terminal over: whatever the game says is written into
// a screen that is wiped when the driver closes. So the game asks first. A video driver the
// player has chosen with SDL_VIDEODRIVER is taken as it is. `drawsOnWayland`: the library can
// open its window on a Wayland display (SDL 2 can, the classic library cannot). False after
// writing the reason into `reason`, one line without its end.
bool DisplayAnswers(bool drawsOnWayland, char* reason, std::size_t size);
